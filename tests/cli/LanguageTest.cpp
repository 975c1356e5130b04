// The tool's language: which one a command line gets (--lang, then
// TESMARIN_LANG, then Hungarian), the usage errors of a bad value, the version
// line, and, over generated programs, that every output speaks the chosen
// language alone while the machine's notation, the JSON's keys and the
// figures stay the same.
#include "ToolRun.h"
#include "cli/Tool.h"
#include "cli/ToolOptions.h"
#include "model/Texts.h"
#include "tests/session/GeneratedPrograms.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmarin::cli {
namespace {

std::string Str(TextId id, Lang lang) {
    return std::string(Text(id, lang));
}

/// The usage error line the tool writes for `message` in `lang`.
std::string UsageError(Lang lang, const std::string& message) {
    return Str(TextId::Prefix, lang) + message + Str(TextId::HelpHint, lang) + "\n";
}

ToolResult RunWith(const std::vector<std::string>& args, std::optional<std::string> environment,
                   std::string_view input = {}) {
    return RunInProcess(args, input, ToolEnvironment{std::move(environment)});
}

const std::string OneLine = " i1 R1 <- R2 + R3\n";

TEST(ToolLanguage, ArgumentThenEnvironmentThenHungarian) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string_view> environment;
        Lang lang;
    };
    const Case cases[] = {
        {{"run", "p.mmp"}, std::nullopt, Lang::Hu},
        {{"run", "p.mmp"}, "en", Lang::En},
        {{"run", "p.mmp"}, "hu", Lang::Hu},
        {{"run", "p.mmp"}, "", Lang::Hu}, // set but empty is as good as unset
        {{"check", "--lang", "en", "p.mmp"}, std::nullopt, Lang::En},
        {{"check", "--lang=hu", "p.mmp"}, "en", Lang::Hu},
        {{"best", "p.mmp", "--lang", "en"}, "hu", Lang::En},
        // A bad argument hands its messages to the next language in line.
        {{"run", "--lang", "EN", "p.mmp"}, "en", Lang::En},
        {{"run", "--lang", "EN", "p.mmp"}, std::nullopt, Lang::Hu},
        // Words the parse reads as something else never name the language.
        {{"run", "--", "--lang", "en"}, std::nullopt, Lang::Hu},
        {{"run", "--format", "--lang", "en", "p.mmp"}, std::nullopt, Lang::Hu},
        // Before the command, too: the usage error is already in English.
        {{"--lang", "en", "run", "p.mmp"}, std::nullopt, Lang::En},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseToolOptions(c.args, c.environment);
        EXPECT_EQ(parsed.options.lang, c.lang)
            << testing::PrintToString(c.args) << " with " << c.environment.value_or("(unset)");
    }
}

TEST(ToolLanguage, BadValuesAreUsageErrorsInTheNextLanguage) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> environment;
        std::string err;
    };
    const Case cases[] = {
        {{"run", "--lang", "de", "-"},
         std::nullopt,
         UsageError(Lang::Hu, Str(TextId::BadLang, Lang::Hu) + "de")},
        {{"check", "--lang=", "-"}, "en", UsageError(Lang::En, Str(TextId::BadLang, Lang::En))},
        {{"best", "-"},
         "english",
         UsageError(Lang::Hu, Str(TextId::BadEnvironmentLang, Lang::Hu) + "english")},
        {{"check", "-", "--lang"},
         std::nullopt,
         UsageError(Lang::Hu, Str(TextId::MissingValue, Lang::Hu) + "--lang")},
        {{"check", "--lang", "en", "--lang", "hu", "-"},
         std::nullopt,
         UsageError(Lang::En, Str(TextId::RepeatedOption, Lang::En) + "--lang")},
        {{"run", "--lang", "en", "--steps", "0", "-"},
         std::nullopt,
         UsageError(Lang::En, Str(TextId::BadSteps, Lang::En) + "0")},
    };
    for (const Case& c : cases) {
        const ToolResult result = RunWith(c.args, c.environment, OneLine);
        EXPECT_EQ(result.status, ExitStatus::UsageOrFile) << testing::PrintToString(c.args);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
    // With --lang the environment is not read, so its typo does not matter.
    const ToolResult chosen = RunWith({"check", "--lang", "en", "-"}, "english", OneLine);
    EXPECT_EQ(chosen.status, ExitStatus::Done) << chosen.err;
    EXPECT_EQ(chosen.lang, Lang::En);
}

TEST(ToolLanguage, HelpAndVersionAnswerWhateverTheLanguage) {
    EXPECT_EQ(RunWith({"--help", "--lang", "en"}, std::nullopt).out, Text(TextId::Usage, Lang::En));
    EXPECT_EQ(RunWith({"-h"}, "en").out, Text(TextId::Usage, Lang::En));
    EXPECT_EQ(RunWith({"--help"}, "english").out, Text(TextId::Usage, Lang::Hu));
    const std::string version = "tesmarin " TESMARIN_VERSION "\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                                 {"run", "x.mmp", "--version"},
                                                 {"--version", "--lang", "xx"}}) {
        const ToolResult result = RunWith(args, "english");
        EXPECT_EQ(result.status, ExitStatus::Done) << testing::PrintToString(args);
        EXPECT_EQ(result.out, version);
        EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(VersionLine(), version);
    // The usage names every option and every output form in both languages.
    for (const Lang lang : {Lang::Hu, Lang::En}) {
        const std::string_view usage = Text(TextId::Usage, lang);
        for (const std::string_view word :
             {"--sim", "--pipe", "--forwarding", "--steps", "--format", "--explain", "--chart-only",
              "--lang", "--version", "TESMARIN_LANG"})
            EXPECT_NE(usage.find(word), std::string_view::npos) << word;
        for (const std::string_view format : OutputFormatNames())
            EXPECT_NE(usage.find(format), std::string_view::npos) << format;
    }
}

/// The fixed words of a catalogue text: the pieces between its placeholders,
/// those long enough to be words of their language rather than notation.
std::vector<std::string_view> Fragments(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    const auto keep = [&](std::size_t end) {
        std::string_view piece = text.substr(start, end - start);
        // A heading may be written without its colon, a sentence without its stop.
        constexpr std::string_view Around = " \n:.,;!()";
        while (!piece.empty() && Around.find(piece.front()) != std::string_view::npos)
            piece.remove_prefix(1);
        while (!piece.empty() && Around.find(piece.back()) != std::string_view::npos)
            piece.remove_suffix(1);
        if (piece.size() >= 6)
            pieces.push_back(piece);
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%')
            continue;
        keep(at);
        at += at + 1 < text.size() && text[at + 1] == 'A' ? 2 : 1;
        start = at + 1;
    }
    keep(text.size());
    return pieces;
}

/// Every fixed word of the catalogue in `lang` that the other language does
/// not share.
std::vector<std::string_view> WordsOnlyIn(Lang lang) {
    const Lang other = lang == Lang::Hu ? Lang::En : Lang::Hu;
    std::vector<std::string_view> words;
    for (const TextEntry& entry : Catalogue)
        for (const std::string_view piece : Fragments(Text(entry.id, lang))) {
            bool shared = false;
            for (const TextEntry& any : Catalogue)
                shared = shared || Text(any.id, other).find(piece) != std::string_view::npos;
            if (!shared)
                words.push_back(piece);
        }
    return words;
}

/// Whether two JSON documents agree in everything but the sentences written
/// for a reader: the values of "text" and "message".
bool SameButTheSentences(const JsonValue& a, const JsonValue& b, std::string& where) {
    if (a.kind != b.kind || a.boolean != b.boolean || a.number != b.number ||
        a.string != b.string || a.items.size() != b.items.size() ||
        a.members.size() != b.members.size()) {
        where = "value " + a.string + " / " + b.string;
        return false;
    }
    for (std::size_t k = 0; k < a.items.size(); ++k)
        if (!SameButTheSentences(a.items[k], b.items[k], where))
            return false;
    for (std::size_t k = 0; k < a.members.size(); ++k) {
        const auto& [key, value] = a.members[k];
        if (key != b.members[k].first) {
            where = "key " + key;
            return false;
        }
        const bool sentence = key == "text" || key == "message";
        if (sentence && value.kind == JsonValue::Kind::String &&
            b.members[k].second.kind == JsonValue::Kind::String)
            continue;
        if (!SameButTheSentences(value, b.members[k].second, where)) {
            where = key + ": " + where;
            return false;
        }
    }
    return true;
}

/// The values of "text" and "message", one a line.
void CollectSentences(const JsonValue& value, std::string& out) {
    for (const JsonValue& item : value.items)
        CollectSentences(item, out);
    for (const auto& [key, member] : value.members) {
        if ((key == "text" || key == "message") && member.kind == JsonValue::Kind::String)
            out += member.string + "\n";
        CollectSentences(member, out);
    }
}

/// What a reader reads of an output: the sentences of a JSON document, whose
/// keys are the same words in both languages, or the whole of any other.
std::string ReadableText(const ToolResult& result, bool json) {
    if (!json)
        return result.out + result.err;
    std::string sentences;
    CollectSentences(Json(result), sentences);
    return sentences + result.err;
}

class GeneratedInBothLanguages : public testing::TestWithParam<Machine> {};

TEST_P(GeneratedInBothLanguages, EachOutputSpeaksOneLanguageAndKeepsItsNotation) {
    const std::vector<std::string_view> hungarianOnly = WordsOnlyIn(Lang::Hu);
    const std::vector<std::string_view> englishOnly = WordsOnlyIn(Lang::En);
    ASSERT_FALSE(hungarianOnly.empty());
    ASSERT_FALSE(englishOnly.empty());
    const std::vector<std::vector<std::string>> forms = {
        {"--format=text"}, {"--explain"},         {"--format=json"},  {"--format=csv"},
        {"--format=html"}, {"--format=markdown"}, {"--format=latex"}, {"--format=svg"},
    };
    testing_support::ProgramGenerator generator(GetParam().sim, 1414u);
    for (int n = 0; n < 12; ++n) {
        std::vector<std::string> lines = generator.Program();
        // Now and then a line the load rejects, so its message is written too.
        if (n % 3 == 0)
            lines.insert(lines.begin() + generator.Pick(0, static_cast<int>(lines.size()) - 1),
                         "R1 <- R2 / R3");
        std::string program;
        for (std::size_t k = 0; k < lines.size(); ++k)
            program += " i" + std::to_string(k + 1) + " " + lines[k] + "\n";
        SCOPED_TRACE(program);
        for (const std::vector<std::string>& form : forms) {
            SCOPED_TRACE(form[0]);
            ToolResult results[2];
            for (const Lang lang : {Lang::Hu, Lang::En}) {
                std::vector<std::string> args = {"run", "--lang", std::string(LangCode(lang))};
                args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
                args.insert(args.end(), form.begin(), form.end());
                args.push_back("-");
                results[static_cast<int>(lang)] = RunInProcess(args, program);
            }
            const ToolResult& hu = results[static_cast<int>(Lang::Hu)];
            const ToolResult& en = results[static_cast<int>(Lang::En)];
            ASSERT_EQ(hu.status, ExitStatus::Done) << hu.err;
            ASSERT_EQ(en.status, hu.status);
            const bool json = form[0] == "--format=json";
            const std::string english = ReadableText(en, json);
            const std::string hungarian = ReadableText(hu, json);
            for (const std::string_view word : hungarianOnly)
                ASSERT_EQ(english.find(word), std::string::npos) << word << " in\n" << english;
            for (const std::string_view word : englishOnly)
                ASSERT_EQ(hungarian.find(word), std::string::npos) << word << " in\n" << hungarian;
            if (json) {
                std::string where;
                EXPECT_TRUE(SameButTheSentences(Json(hu), Json(en), where)) << where;
            }
            if (form[0] == "--format=text") {
                // The chart table, up to its first blank line, is notation alone.
                EXPECT_EQ(en.out.substr(0, en.out.find("\n\n")),
                          hu.out.substr(0, hu.out.find("\n\n")));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, GeneratedInBothLanguages,
                         testing::Values(Machine{SimKind::Varnel, {"--forwarding=off"}},
                                         Machine{SimKind::Varnel, {"--pipe=split"}},
                                         Machine{SimKind::Moskar, {"--sim=moskar"}}),
                         [](const auto& caseInfo) { return std::to_string(caseInfo.index); });

} // namespace
} // namespace tesmarin::cli
