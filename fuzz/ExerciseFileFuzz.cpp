// The exercise file's reader: the input is a file's bytes, hostile or not
// (broken JSON, huge numbers, wrong types, deep nesting, invalid base64).
// A file that is refused gets one sentence in each language naming its key;
// one that is read is written and read back as the same exercise, its
// unknown members kept, and its exercise is worked out and marks an empty
// answer with one item per asked thing.
#include "FuzzCheck.h"
#include "exercise/Exercise.h"
#include "exercise/Mark.h"
#include "machines/Machines.h"
#include "model/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace tesmarin;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ExerciseRead read = ReadExercise(bytes);
    if (!read.exercise) {
        for (const Lang lang : {Lang::Hu, Lang::En}) {
            const std::string text = ExerciseErrorText(read.error, lang);
            Require(!text.empty() && IsValidUtf8(text), "a refusal is a sentence of UTF-8");
            Require(text.find(read.error.key) != std::string::npos, "a refusal names its key");
        }
        return 0;
    }
    const Exercise& exercise = *read.exercise;
    Require(!exercise.ask.empty(), "an exercise asks something");
    const std::string written = WriteExercise(exercise);
    Require(IsValidUtf8(written), "the written file is UTF-8");
    const ExerciseRead again = ReadExercise(written);
    Require(again.exercise.has_value(), "a written exercise reads back");
    Require(*again.exercise == exercise, "a written exercise reads back the same");
    Require(WriteExercise(*again.exercise) == written, "writing it again gives the same bytes");

    // The best order's search is left to the tests: it may take milliseconds.
    if (exercise.Asks(AskKind::Order))
        return 0;
    const Solution solution(exercise, SessionMakerFor(exercise.sim));
    const Marking marking = Mark(solution, Answer{});
    Require(marking.total.asked == static_cast<int>(marking.items.size()),
            "every asked item is counted once");
    for (const MarkedItem& item : marking.items) {
        Require(item.verdict != Verdict::Wrong, "an empty answer is never wrong");
        if (item.kind == ItemKind::Cell)
            Require(item.verdict == Verdict::Right || !item.explanation.empty(),
                    "an empty cell that should hold something says why");
    }
    return 0;
}
