// The exercise file: what a broken or foreign file is told, a file written and
// read back (unknown members kept in their place), base64 both ways; and the
// marking of figures, dependency lines and orders on a small fixture.
#include "exercise/Exercise.h"
#include "exercise/Mark.h"
#include "exercise/Practising.h"
#include "machines/Machines.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace tesmarin {
namespace {

/// The worked example of the five-stage pipe, as "Ment" writes it.
constexpr std::string_view Example = " i1 R1 <- MEM[R2+4]\r\n i2 R3 <- R1 + R4\r\n"
                                     " i3 MEM[R3+0] <- R3\r\n i4 R5 <- R6 * R7\r\n";

// Builds a Varnel exercise file that is complete except for what it asks, and puts the given
// members at the end. The comma is added only when there are members, so an empty argument still
// gives valid JSON and tests a missing "ask".
std::string WithProgram(std::string_view members) {
    return std::string(R"({"tesmarin": "exercise", "version": 1, "sim": "varnel", )") +
           R"("program": "IGkxIFIxIDwtIFIy")" + (members.empty() ? "" : ", ") +
           std::string(members) + "}";
}

// One faulty file and the error it must give. An empty key goes with faults of the JSON itself,
// which belong to no member; an empty english means that the sentence is not compared for this
// case.
struct BadFile {
    std::string bytes;
    TextId reason;
    std::string key;
    std::string_view english; ///< the sentence in English
};

// Each file must be refused with one reason and one key. Files that break off early also pin the
// order of the checks: one with version 2 and no "sim" or "program" is told about its version, not
// about the missing keys.
TEST(ExerciseFile, NamesTheKeyAndTheReasonOfEveryFault) {
    // The brackets balance, so this is well-formed JSON; it is refused because 200 levels of
    // nesting are more than the reader accepts.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // Numbers are judged and quoted as they were written: 1e400 fits no double, yet the sentence
    // repeats it unchanged. A seed must be plain digits within 64 bits, so 18446744073709551616,
    // which is 2^64, is one too large, and 4.2e1 is refused although it equals 42. A value of the
    // wrong JSON type gives ExerciseWrongType, while a seed of the right type that cannot be used
    // gives ExerciseBadValue.
    const BadFile cases[] = {
        {"{\"tesmarin\": \"exercise\",\n \"version\": 1,,}", TextId::ExerciseBadJson, "",
         "The exercise file is not valid JSON (line 2)."},
        {"{\"tesmarin\": \"exercise\", \"version\": 1, \"x\": \"\xff\"}", TextId::ExerciseBadJson,
         "", "The exercise file is not valid JSON (line 1)."},
        {WithProgram(R"("ask": ["chart"], "deep": )" + deep), TextId::ExerciseBadJson, "",
         "The exercise file is not valid JSON (line 1)."},
        {"[1, 2]", TextId::ExerciseNotExercise, "tesmarin",
         "This is not an exercise file: its \"tesmarin\" key is not \"exercise\"."},
        {R"({"tesmarin": "program", "version": 1})", TextId::ExerciseNotExercise, "tesmarin", ""},
        {R"({"tesmarin": "exercise", "version": 2})", TextId::ExerciseVersion, "version",
         "The exercise file's \"version\" key is 2, but this program reads only version 1."},
        {R"({"tesmarin": "exercise", "version": 1e400})", TextId::ExerciseVersion, "version",
         "The exercise file's \"version\" key is 1e400, but this program reads only version "
         "1."},
        {R"({"tesmarin": "exercise", "version": "1"})", TextId::ExerciseWrongType, "version",
         "The exercise file's \"version\" key must be a whole number."},
        {R"({"tesmarin": "exercise"})", TextId::ExerciseMissingKey, "version",
         "The exercise file has no \"version\" key."},
        {WithProgram(R"("ask": ["chart"], "ask": ["deps"])"), TextId::ExerciseRepeatedKey, "ask",
         "The exercise file gives the \"ask\" key twice."},
        {WithProgram(R"("ask": "chart")"), TextId::ExerciseWrongType, "ask",
         "The exercise file's \"ask\" key must be a list of strings."},
        {WithProgram(R"("ask": ["drawing"])"), TextId::ExerciseBadValue, "ask",
         "The exercise file's \"ask\" key has an unknown value: drawing."},
        {WithProgram(R"("ask": [])"), TextId::ExerciseNothingAsked, "ask",
         "The exercise file's \"ask\" key asks nothing."},
        {WithProgram(""), TextId::ExerciseMissingKey, "ask", ""},
        {WithProgram(R"("ask": ["chart"], "rows": [1, 9])"), TextId::ExerciseOutOfRange, "rows",
         "The exercise file's \"rows\" key: 9 is not a whole number from 1 to 8."},
        {WithProgram(R"("ask": ["chart"], "cycles": [123456789012345678901234567890])"),
         TextId::ExerciseOutOfRange, "cycles",
         "The exercise file's \"cycles\" key: 123456789012345678901234567890 is not a whole "
         "number from 1 to 1000."},
        {WithProgram(R"("ask": ["chart"], "cycles": [2.5])"), TextId::ExerciseOutOfRange, "cycles",
         ""},
        {WithProgram(R"("ask": ["chart"], "rows": {"1": 1})"), TextId::ExerciseWrongType, "rows",
         "The exercise file's \"rows\" key must be a list of whole numbers."},
        {WithProgram(R"("ask": ["figures"], "figures": ["speed"])"), TextId::ExerciseBadValue,
         "figures", ""},
        {WithProgram(R"("ask": ["chart"], "forwarding": "off")"), TextId::ExerciseWrongType,
         "forwarding", "The exercise file's \"forwarding\" key must be true or false."},
        {WithProgram(R"("ask": ["chart"], "pipe": "double")"), TextId::ExerciseBadValue, "pipe",
         ""},
        {WithProgram(R"("ask": ["chart"], "title": 7)"), TextId::ExerciseWrongType, "title", ""},
        {WithProgram(R"("ask": ["chart"], "lines": [1])"), TextId::ExerciseWrongType, "lines", ""},
        {R"({"tesmarin": "exercise", "version": 1, "sim": "moskar", "pipe": "split",
             "program": "", "ask": ["chart"]})",
         TextId::ExerciseMoskarSetting, "pipe",
         "The exercise file's \"pipe\" key: moskar has one pipe and always forwards."},
        {R"({"tesmarin": "exercise", "version": 1, "sim": "arm", "program": "", "ask": ["chart"]})",
         TextId::ExerciseBadValue, "sim", ""},
        {R"({"tesmarin": "exercise", "version": 1, "sim": "varnel", "program": "abc",
             "ask": ["chart"]})",
         TextId::ExerciseBadBase64, "program",
         "The exercise file's \"program\" key is not valid base64."},
        {R"({"tesmarin": "exercise", "version": 1, "sim": "varnel", "program": "ab=c",
             "ask": ["chart"]})",
         TextId::ExerciseBadBase64, "program", ""},
        {WithProgram(R"("ask": ["chart"], "seed": "42")"), TextId::ExerciseWrongType, "seed",
         "The exercise file's \"seed\" key must be a whole number."},
        {WithProgram(R"("ask": ["chart"], "seed": -1)"), TextId::ExerciseBadValue, "seed",
         "The exercise file's \"seed\" key has an unknown value: -1."},
        {WithProgram(R"("ask": ["chart"], "seed": 18446744073709551616)"), TextId::ExerciseBadValue,
         "seed", ""},
        {WithProgram(R"("ask": ["chart"], "seed": 4.2e1)"), TextId::ExerciseBadValue, "seed", ""},
        {WithProgram(R"("ask": ["chart"], "level": "expert")"), TextId::ExerciseBadValue, "level",
         "The exercise file's \"level\" key has an unknown value: expert."},
        {WithProgram(R"("ask": ["chart"], "level": 2)"), TextId::ExerciseWrongType, "level", ""},
    };
    for (const BadFile& bad : cases) {
        // Names the failing case in the output, cut to 120 bytes because the nested case alone is
        // over 400 bytes long.
        SCOPED_TRACE(bad.bytes.substr(0, 120));
        const ExerciseRead read = ReadExercise(bad.bytes);
        // Stops the whole test if a file is accepted, since the error fields compared below are
        // meaningful only after a refusal.
        ASSERT_FALSE(read.exercise);
        EXPECT_EQ(read.error.reason, bad.reason);
        EXPECT_EQ(read.error.key, bad.key);
        if (!bad.english.empty()) {
            EXPECT_EQ(ExerciseErrorText(read.error, Lang::En), bad.english);
        }
        // The Hungarian sentence names the key too.
        EXPECT_NE(ExerciseErrorText(read.error, Lang::Hu).find(bad.key), std::string::npos);
    }
}

// Reads a file with repeated values, stale text and unknown members, writes it and reads it again.
// Known members come back normalised, unknown ones as their original text, and a second write must
// give the same bytes as the first.
TEST(ExerciseFile, WritesAndReadsBackKeepingUnknownMembers) {
    // The raw string is interrupted at "program" to splice in base64 made at run time. The bytes
    // hold a lone 0xE9 and a CR LF, which only the base64 member can carry exactly, as a lone 0xE9
    // is not valid UTF-8.
    const std::string file = R"({
  "tesmarin": "exercise",
  "comment": {"by": "tanár", "list": [1, 2.50, null]},
  "version": 1,
  "sim": "varnel",
  "pipe": "split",
  "forwarding": false,
  "title": "3. feladat – árvíztűrő",
  "text": "Rajzold meg!\nKét sor.",
  "ask": ["chart", "figures", "chart"],
  "rows": [3, 1, 3],
  "cycles": [5],
  "figures": ["cpi", "cycles"],
  "program": ")" + EncodeBase64("R1 <- R2\xe9\r\n") +
                             R"(",
  "lines": ["stale text the bytes overrule"],
  "future key": 1e400
})";
    const ExerciseRead read = ReadExercise(file);
    ASSERT_TRUE(read.exercise) << ExerciseErrorText(read.error, Lang::En);
    const Exercise& exercise = *read.exercise;
    EXPECT_EQ(exercise.sim, SimKind::Varnel);
    EXPECT_TRUE(exercise.mode.splitFetch);
    EXPECT_FALSE(exercise.mode.forwarding);
    EXPECT_EQ(exercise.title, "3. feladat – árvíztűrő");
    EXPECT_EQ(exercise.text, "Rajzold meg!\nKét sor.");
    // A repeated entry is dropped and the first place kept: chart, figures, chart becomes chart,
    // figures.
    EXPECT_EQ(exercise.ask, (std::vector<AskKind>{AskKind::Chart, AskKind::Figures}));
    // Rows are sorted as well as freed of repeats: 3, 1, 3 becomes 1, 3.
    EXPECT_EQ(exercise.rows, (std::vector<int>{1, 3}));
    EXPECT_EQ(exercise.figures, (std::vector<Figure>{Figure::Cpi, Figure::Cycles}));
    // The program comes from the decoded bytes alone; the stale "lines" member neither changes it
    // nor counts as unknown.
    EXPECT_EQ(exercise.program, "R1 <- R2\xe9\r\n");
    ASSERT_EQ(exercise.unknown.size(), 2u);
    EXPECT_EQ(exercise.unknown[0].first, "comment");
    // The value is kept as source text, not as a parsed number, so 2.50 does not turn into 2.5.
    EXPECT_EQ(exercise.unknown[0].second, R"({"by": "tanár", "list": [1, 2.50, null]})");
    EXPECT_EQ(exercise.unknown[1].first, "future key");
    EXPECT_EQ(exercise.unknown[1].second, "1e400");

    const std::string written = WriteExercise(exercise);
    // The lines are the program as text again, the Latin-1 byte read as "é".
    EXPECT_NE(written.find("\"lines\": [\n    \"R1 <- R2é\"\n  ]"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("future key": 1e400)"), std::string::npos);
    // Unknown members must keep their order relative to each other.
    EXPECT_LT(written.find("\"comment\""), written.find("\"future key\""));
    const ExerciseRead again = ReadExercise(written);
    ASSERT_TRUE(again.exercise);
    EXPECT_EQ(*again.exercise, exercise);
    // Writing is stable: saving a file that was just read changes nothing further.
    EXPECT_EQ(WriteExercise(*again.exercise), written);
}

TEST(ExerciseFile, SeedAndLevelOfADrawnExerciseReadBackExactly) {
    // The largest seed has more digits than a double keeps.
    const ExerciseRead read = ReadExercise(
        WithProgram(R"("ask": ["chart"], "seed": 18446744073709551615, "level": "hard")"));
    ASSERT_TRUE(read.exercise) << ExerciseErrorText(read.error, Lang::En);
    // This is 2^64 - 1. Passed through a double it would round up to 2^64, which no longer fits
    // the field, so the digits have to be read as an integer.
    EXPECT_EQ(read.exercise->seed, 18446744073709551615ULL);
    EXPECT_EQ(read.exercise->level, "hard");
    EXPECT_TRUE(read.exercise->unknown.empty());
    const std::string written = WriteExercise(*read.exercise);
    // The closing brace is part of the search text, so seed and level must be the last two
    // members, in this order.
    EXPECT_NE(written.find("\n  \"seed\": 18446744073709551615,\n  \"level\": \"hard\"\n}"),
              std::string::npos)
        << written;
    EXPECT_EQ(ReadExercise(written).exercise, read.exercise);
    // An exercise made from a program has neither.
    const ExerciseRead made = ReadExercise(WithProgram(R"("ask": ["chart"])"));
    ASSERT_TRUE(made.exercise);
    // Seed is optional: an absent one stays unset instead of becoming 0, and the writer then
    // leaves the key out altogether.
    EXPECT_FALSE(made.exercise->seed);
    const std::string plain = WriteExercise(*made.exercise);
    EXPECT_EQ(plain.find("seed"), std::string::npos);
    EXPECT_EQ(plain.find("level"), std::string::npos);
}

// A null "pipe" must be accepted for moskar on reading, although a named pipe such as "split" is
// refused for it. The exercise keeps its default members otherwise, so this also shows that an
// empty program survives the round trip.
TEST(ExerciseFile, MoskarIsWrittenWithItsOnePipe) {
    Exercise exercise;
    exercise.sim = SimKind::Moskar;
    exercise.ask = {AskKind::Deps};
    const std::string written = WriteExercise(exercise);
    EXPECT_NE(written.find("\"pipe\": null,\n  \"forwarding\": true"), std::string::npos);
    const ExerciseRead read = ReadExercise(written);
    ASSERT_TRUE(read.exercise);
    EXPECT_EQ(*read.exercise, exercise);
}

// Lengths 0 to 299 are tried, so each of the three padding cases occurs a hundred times. As 37 is
// odd, k * 37 passes through all 256 byte values before it repeats, zero and the values above 127
// included.
TEST(Base64, EncodesAndDecodesEveryLength) {
    std::string bytes;
    for (int k = 0; k < 300; ++k) {
        const std::string text = EncodeBase64(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        ASSERT_EQ(DecodeBase64(text), bytes);
        bytes += static_cast<char>(k * 37);
    }
    EXPECT_EQ(EncodeBase64("Ma"), "TWE=");
    // In turn: length not a multiple of four, padding before a letter, too much padding, stray
    // bits, a line break inside, and text after padding. "TWF=" has the right shape, but F is 5,
    // binary 000101, and the last two bits belong to no byte; E, 000100, leaves them zero.
    for (const std::string_view bad : {"TWE", "TW=E", "T===", "TWF=", "TW\n==", "TWE=TWE="})
        EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

// The example program with forwarding switched off. The expected figures, waits and cycle counts
// in the tests below depend on that setting.
Exercise ExampleExercise(std::vector<AskKind> ask) {
    Exercise exercise;
    exercise.program = std::string(Example);
    exercise.mode.forwarding = false;
    exercise.ask = std::move(ask);
    return exercise;
}

TEST(MarkFigures, CompareAsNumbersWithEitherDecimalMark) {
    // Without forwarding: 12 cycles, CPI 3,00, 4 cells held for RAW, 4 for a busy stage.
    const Exercise exercise = ExampleExercise({AskKind::Figures});
    // The solution is worked out once and can mark several answers; the session maker has to match
    // the exercise's simulator.
    const Solution solution(exercise, SessionMakerFor(exercise.sim));
    Answer answer;
    // Spaces around a number are ignored and "3.0" equals 3.00. The blank entry is marked Empty,
    // not Wrong, but still counts in the total: three right of five gives 60%.
    answer.figures = {
        {"cycles", " 12 "}, {"cpi", "3.0"}, {"raw", "4"}, {"occupied", "5"}, {"forwardings", ""}};
    const Marking marking = Mark(solution, answer, Lang::En);
    ASSERT_EQ(marking.items.size(), 5u);
    EXPECT_EQ(marking.items[0].verdict, Verdict::Right);
    EXPECT_EQ(marking.items[1].verdict, Verdict::Right);
    EXPECT_EQ(marking.items[1].right, "3.00");
    EXPECT_EQ(marking.items[2].verdict, Verdict::Right);
    EXPECT_EQ(marking.items[3].verdict, Verdict::Wrong);
    EXPECT_EQ(marking.items[3].right, "4");
    EXPECT_EQ(marking.items[4].verdict, Verdict::Empty);
    EXPECT_EQ(ScoreText(marking.total, Lang::En), "Score: 3 / 5 (60%)");
    EXPECT_EQ(MarkedItemLine(marking.items[3], Lang::En),
              "Stalls for a busy stage  wrong (5), right: 4");

    // The value is compared at the two decimals shown: 3,004 rounds to 3.00 and is right, 3,01 is
    // not. Items keep their fixed places even if the answer holds a single figure, so CPI is still
    // items[1].
    answer.figures = {{"cpi", "3,004"}};
    EXPECT_EQ(Mark(solution, answer).items[1].verdict, Verdict::Right);
    answer.figures = {{"cpi", "3,01"}};
    EXPECT_EQ(Mark(solution, answer).items[1].verdict, Verdict::Wrong);
    // The whole text must be a number; a correct 12 followed by a word is wrong.
    answer.figures = {{"cycles", "12 ciklus"}};
    EXPECT_EQ(Mark(solution, answer).items[0].verdict, Verdict::Wrong);
}

TEST(MarkDeps, CompareEntriesInAnyOrderWithOrWithoutTheLabel) {
    const Exercise exercise = ExampleExercise({AskKind::Deps});
    const Solution solution(exercise, SessionMakerFor(exercise.sim));
    Answer answer;
    // One text for each instruction. Letter case, the leading label, the number of spaces and the
    // order of entries make no difference: "raw(i1)" is enough for i2, and i3 may list WAR before
    // RAW.
    answer.deps = {"", "raw(i1)", "i3 WAR(i2)   RAW(i2)", "i4 RAW(i3)"};
    const Marking marking = Mark(solution, answer);
    ASSERT_EQ(marking.items.size(), 4u);
    EXPECT_EQ(marking.items[0].verdict, Verdict::Right); // i1 has none: empty is right
    EXPECT_EQ(marking.items[1].verdict, Verdict::Right);
    EXPECT_EQ(marking.items[2].verdict, Verdict::Right);
    EXPECT_EQ(marking.items[3].verdict, Verdict::Wrong);
    // i4 shares no register with the lines before it, so the right answer is its bare label and
    // the extra RAW(i3) makes the line wrong.
    EXPECT_EQ(marking.items[3].right, "i4");
}

TEST(MarkOrder, RightOnlyWithTheMeaningKeptAndTheBestCycles) {
    const Exercise exercise = ExampleExercise({AskKind::Order});
    const Solution solution(exercise, SessionMakerFor(exercise.sim));
    const BestOrder& best = solution.Best();
    // The example must leave room for improvement; otherwise the unchanged order tried below would
    // itself be a best one and not be marked wrong.
    ASSERT_LT(*best.cyclesAfter, *best.cyclesBefore);
    Answer answer;
    // Replaces the order and marks the answer afresh on each call. Order is the one thing asked,
    // so its item is the first.
    const auto marked = [&](std::vector<int> rows) {
        answer.order = std::move(rows);
        return Mark(solution, answer, Lang::En).items.at(0);
    };
    std::vector<int> bestRows;
    // The solution holds zero-based slots while an answer holds instruction numbers from 1, so
    // slot 0 becomes 1.
    for (const int slot : best.order)
        bestRows.push_back(slot + 1);
    EXPECT_EQ(marked(bestRows).verdict, Verdict::Right);

    const MarkedItem today = marked({1, 2, 3, 4});
    EXPECT_EQ(today.verdict, Verdict::Wrong);
    EXPECT_EQ(today.explanation, "The program's meaning is unchanged, but this order takes " +
                                     std::to_string(*best.cyclesBefore) +
                                     " cycles; the best takes " +
                                     std::to_string(*best.cyclesAfter) + ".");

    // i2 reads the R1 that i1 loads, so putting i2 first changes the result. The explanation has
    // to name i1, one of the pair in conflict.
    const MarkedItem reversed = marked({2, 1, 3, 4});
    EXPECT_EQ(reversed.verdict, Verdict::Wrong);
    EXPECT_NE(reversed.explanation.find("i1"), std::string::npos) << reversed.explanation;

    // A repeated number is no permutation of the rows, so it is turned down before meaning or
    // cycles are looked at.
    EXPECT_EQ(marked({1, 1, 3, 4}).explanation,
              std::string(Text(TextId::MarkOrderInvalid, Lang::En)));
    EXPECT_EQ(marked({}).verdict, Verdict::Empty);

    // A line typed since practice began, or one taken away, is no order.
    ProgramStore now;
    now.instrCount = 3;
    for (const int k : {0, 1, 2})
        now.Slot(k).number = static_cast<int16_t>(std::array{2, 1, 9}[static_cast<std::size_t>(k)]);
    const std::vector<int> before = {1, 2, 3, 4};
    // Each number now in the program becomes its place in the starting list, counted from 1: 2
    // gives 2 and 1 gives 1. Number 9 was not there at the start and gives 0, which no valid order
    // contains, so marking turns the result down.
    EXPECT_EQ(MovedOrder(before, now), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(marked(MovedOrder(before, now)).explanation,
              std::string(Text(TextId::MarkOrderInvalid, Lang::En)));
}

// Explain takes a zero-based row and column, so (1, 3) is i2 in cycle 4. Calls without a language
// give Hungarian. For i2 the columns run: 0 not yet entered, 1 IF, 2 ID, 3 and 4 waiting, 5 EX.
TEST(MarkCells, ExplainEveryKindOfCell) {
    // Without forwarding: i2 waits in ID for i1's R1 in cycles 4 and 5.
    const Exercise exercise = ExampleExercise({AskKind::Chart});
    const Solution solution(exercise, SessionMakerFor(exercise.sim));
    EXPECT_EQ(solution.Explain(1, 3, Lang::En).substr(0, 9), "i2 waits:");
    EXPECT_EQ(solution.Explain(1, 1), "i2 ebben a ciklusban lép be a pipe-ba, az IF fokozatba: "
                                      "semmi sem tartotta vissza.");
    EXPECT_EQ(solution.Explain(1, 2), "i2 az ID fokozatba lépett tovább, mert semmi sem tartotta "
                                      "vissza.");
    EXPECT_EQ(solution.Explain(1, 5), "i2 most lép tovább az EX fokozatba; eddig várt: az R1 "
                                      "értékét i1 adja, a visszaírás után a regisztertömbből "
                                      "olvasható.");
    EXPECT_EQ(solution.Explain(1, 0), "i2 ekkor még nem lépett be a pipe-ba.");
    // Column 6 is cycle 7; i1 is never held up and leaves after its fifth stage in cycle 5.
    EXPECT_EQ(solution.Explain(0, 6), "i1 ekkor már végzett, kilépett a pipe-ból.");
}

// Walks the chart column by column as a student would: fill the open column, then Step, which
// marks it and opens the next. One deliberate mistake shows that a wrong cell does not stop
// progress and stays in the running score.
TEST(StepPractice, MarksEachPredictedColumnThenEndsWithTheScore) {
    const Exercise exercise = ExampleExercise({AskKind::Step});
    const Solution solution(exercise, SessionMakerFor(exercise.sim));
    StepProgress steps(solution);
    EXPECT_EQ(steps.Prompt(Lang::En), "Predict the next column (cycle 1), then Step.");
    // The student predicts each column right, except i1's cell of cycle 2.
    Answer answer;
    // Rows exist from the start but are empty; each pass adds one cell per row, so the answer is
    // only as wide as the columns predicted so far.
    answer.cells.resize(static_cast<std::size_t>(solution.Rows()));
    for (int column = 0; column < solution.Columns(); ++column) {
        EXPECT_EQ(steps.Cycle(), column + 1);
        EXPECT_TRUE(steps.Open(0, column));
        // The next column stays closed until this one has been stepped, so predictions cannot run
        // ahead.
        EXPECT_FALSE(steps.Open(0, column + 1));
        EXPECT_FALSE(steps.Stepped(column));
        for (int row = 0; row < solution.Rows(); ++row)
            answer.cells[static_cast<std::size_t>(row)].emplace_back(
                row == 0 && column == 1 ? "EX" : std::string(solution.Cell(row, column)));
        const std::optional<StepProgress::Stepping> stepped = steps.Step(answer, Lang::En);
        ASSERT_TRUE(stepped.has_value());
        EXPECT_TRUE(steps.Stepped(column));
        // The total covers all columns so far, while the message below counts the current column
        // alone. With four rows the score goes 4 of 4, 7 of 8, 11 of 12, and the message for cycle
        // 2 says 3 of 4.
        const int asked = solution.Rows() * (column + 1);
        EXPECT_EQ(stepped->marking.total, (Score{column >= 1 ? asked - 1 : asked, asked}));
        const std::string rows = std::to_string(solution.Rows());
        // The last step has no next column to ask for, so its message differs and is left out of
        // this comparison.
        if (!steps.Finished()) {
            EXPECT_EQ(stepped->message,
                      "Cycle " + std::to_string(column + 1) + ": " +
                          (column == 1 ? std::to_string(solution.Rows() - 1) : rows) + " of " +
                          rows + " cells right. Predict the next column (cycle " +
                          std::to_string(column + 2) + "), then Step.");
        }
    }
    EXPECT_TRUE(steps.Finished());
    // Stepping past the end gives no result, and the prompt becomes empty.
    EXPECT_FALSE(steps.Step(answer, Lang::En).has_value());
    EXPECT_EQ(steps.Prompt(Lang::En), "");
    const int all = solution.Rows() * solution.Columns();
    // Marking the finished chart in one go must agree with the score gathered step by step: one
    // cell short of all.
    EXPECT_EQ(Mark(solution, answer).total, (Score{all - 1, all}));
}

struct PracticeCase {
    std::vector<AskKind> ask;
    PracticeKeys keys;
    std::string_view prompt; ///< in English
};

// When several things are asked, one decides. Step wins over figures, but chart wins over step.
// Order alone has its own prompt, while dependencies with order fall back to the general one,
// though both give PracticeKeys::Free.
TEST(Practising, KeysAndPromptFollowWhatIsAsked) {
    const PracticeCase cases[] = {
        {{AskKind::Step}, PracticeKeys::Predict, "Predict the next column (cycle 1), then Step."},
        {{AskKind::Step, AskKind::Figures},
         PracticeKeys::Predict,
         "Predict the next column (cycle 1), then Step."},
        {{AskKind::Chart, AskKind::Step},
         PracticeKeys::Refused,
         "Fill in the chart, then Check (Ctrl+Return)."},
        {{AskKind::Figures},
         PracticeKeys::Refused,
         "Fill in the values asked, then Check (Ctrl+Return)."},
        {{AskKind::Deps, AskKind::Order},
         PracticeKeys::Free,
         "Fill in the values asked, then Check (Ctrl+Return)."},
        {{AskKind::Order},
         PracticeKeys::Free,
         "Reorder the program by moving instructions, then Check (Ctrl+Return)."},
    };
    for (const PracticeCase& c : cases) {
        const Exercise exercise = ExampleExercise(c.ask);
        const Solution solution(exercise, SessionMakerFor(exercise.sim));
        EXPECT_EQ(StepKeysOf(exercise), c.keys) << c.prompt;
        EXPECT_EQ(PracticePrompt(solution, Lang::En), c.prompt);
    }
}

TEST(Practising, OrderVerdictAndTheBestOrderAfterMoves) {
    const Exercise exercise = ExampleExercise({AskKind::Order});
    const Solution solution(exercise, SessionMakerFor(exercise.sim));
    const BestOrder& best = solution.Best();
    const std::vector<int> before = {1, 2, 3, 4};

    // The student moved i4 to the front and typed a fifth line (number 5).
    ProgramStore now;
    now.instrCount = 5;
    const int numbers[] = {4, 1, 2, 3, 5};
    for (int k = 0; k < 5; ++k)
        now.Slot(k).number = static_cast<int16_t>(numbers[k]);
    // The best order is stated in starting slots and must be translated to where those
    // instructions stand now. An entry 3 means number 4, which has moved to the front, so it
    // becomes slot 0.
    const SlotOrder applied = BestOrderNow(solution, before, now);
    ASSERT_EQ(applied.size(), 5U);
    for (std::size_t k = 0; k < best.order.size(); ++k)
        EXPECT_EQ(numbers[applied[k]], best.order[k] + 1) << k;
    // The line typed during practice is unknown to the solution; it goes to the end, in slot 4, so
    // that the result still covers all five lines.
    EXPECT_EQ(applied.back(), 4);

    Answer answer;
    // Without a marked order item there is nothing to say, and the text is empty.
    EXPECT_EQ(OrderVerdictText(solution, nullptr, Lang::En), "");
    const auto said = [&](std::vector<int> rows) {
        answer.order = std::move(rows);
        // The marking is held in a local so that it outlives the item taken from it for the text.
        const Marking marking = Mark(solution, answer, Lang::En);
        return OrderVerdictText(solution, OrderItem(marking), Lang::En);
    };
    std::vector<int> bestRows;
    for (const int slot : best.order)
        bestRows.push_back(slot + 1);
    EXPECT_EQ(said(bestRows), "Right: the program's meaning is unchanged and this order takes " +
                                  std::to_string(*best.cyclesAfter) + " cycles, as the best does.");
    EXPECT_EQ(said({1, 1, 3, 4}), std::string(Text(TextId::MarkOrderInvalid, Lang::En)));
    // Marking calls a missing order Empty, but the verdict shown is the same sentence as for an
    // invalid one.
    EXPECT_EQ(said({}), std::string(Text(TextId::MarkOrderInvalid, Lang::En)));
}

} // namespace
} // namespace tesmarin
