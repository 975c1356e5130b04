// Benchmarks are added here by the work on this box.
