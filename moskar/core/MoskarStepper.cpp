// Implemented by the work on this box.
