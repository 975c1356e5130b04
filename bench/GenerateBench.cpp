// Speed of the exercise generator: a medium exercise per machine, over
// successive seeds (the search's attempts differ from seed to seed), and the
// worst cases, requests no program meets, which draw every attempt.
#include "exercise/Generate.h"
#include "machines/Machines.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

using namespace tesmarin;

void GenerateMedium(benchmark::State& state, SimKind sim) {
    const GeneratorSettings settings = LevelSettings(Level::Medium, sim, MachineMode{});
    const Solution::SessionMaker make = SessionMakerFor(sim);
    std::uint64_t seed = 0;
    for (auto _ : state) {
        GeneratedExercise made = Generate(settings, ++seed, make);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK_CAPTURE(GenerateMedium, varnel, SimKind::Varnel)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateMedium, moskar, SimKind::Moskar)->Unit(benchmark::kMicrosecond);

void GenerateImpossible(benchmark::State& state) {
    GeneratorSettings settings;
    settings.instructions = 2;
    settings.holdsLeast = 12;
    settings.holdsMost = 12;
    const Solution::SessionMaker make = SessionMakerFor(SimKind::Varnel);
    for (auto _ : state) {
        GeneratedExercise made = Generate(settings, 1, make);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(GenerateImpossible)->Unit(benchmark::kMillisecond);

/// Eight instructions and a gain none reaches: a best-order search for every attempt.
void GenerateUnreachedGain(benchmark::State& state) {
    GeneratorSettings settings;
    settings.instructions = 8;
    settings.holdsLeast = 0;
    settings.holdsMost = 99;
    settings.gain = 60;
    const Solution::SessionMaker make = SessionMakerFor(SimKind::Varnel);
    for (auto _ : state) {
        GeneratedExercise made = Generate(settings, 1, make);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(GenerateUnreachedGain)->Unit(benchmark::kMillisecond);

} // namespace
