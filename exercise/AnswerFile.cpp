/*
 * Reads an exercise answer from the bytes of a CSV or JSON file. ReadAnswer drops a byte order
 * mark and chooses by the first character that is not blank: an opening brace means JSON, anything
 * else CSV. The CSV path fills only the chart cells and reports no errors, skipping rows it does
 * not recognise. The JSON path can also fill figures, dependency lines, order and step, and stops
 * at the first part of a wrong type, which Failure describes.
 */
#include "Mark.h"
#include "support/JsonReader.h"

#include <algorithm>
#include <cmath>

namespace tesmarin {
namespace {

using support::JsonValue;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

AnswerRead Failure(TextId reason, std::string key, TextId expected = TextId::ExerciseTypeText,
                   std::string detail = {}) {
    AnswerRead failed;
    failed.error.reason = reason;
    failed.error.key = std::move(key);
    failed.error.expected = expected;
    failed.error.detail = std::move(detail);
    return failed;
}

/// CSV records (RFC 4180: quoted fields may hold commas, quotes doubled and
/// line breaks; CR LF, LF or CR end a record).
std::vector<std::vector<std::string>> CsvRecords(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    // True once the current record has any content, so a line break at the end of the text adds no
    // empty record: "a,b" and a line break give one record, while "a," gives the fields "a" and
    // "".
    bool any = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quoted) {
            // Tested before the closing quote, since a doubled quote stands for one character:
            // "a""b" in quotes reads a"b.
            if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                field += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // field.
            field.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            // Takes CR LF as one break; otherwise the LF would end a second, blank record.
            if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
                ++k;
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // Keeps a last record that has no line break. A quote left open makes the rest of the text one
    // field, which is stored here too.
    if (any || !field.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

std::string_view TrimmedField(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

/// The 0-based row a label names ("i3", "I3"); none for anything else.
std::optional<int> RowOfLabel(std::string_view field) {
    // A label has exactly one digit, so this works for a MaxInstructions of up to 9. "i3" gives 2;
    // "i0" and "i12" give none.
    field = TrimmedField(field);
    if (field.size() != 2 || (field[0] != 'i' && field[0] != 'I') || field[1] < '1' ||
        field[1] > '0' + MaxInstructions)
        return std::nullopt;
    return field[1] - '1';
}

AnswerRead ReadCsv(std::string_view text) {
    const std::vector<std::vector<std::string>> records = CsvRecords(text);
    // The column where the cells start, found from a header with 1 and 2 side by side: the fields
    // "", "Instruction", "1", "2" give 2. The first such pair wins.
    std::optional<std::size_t> firstCycle;
    for (const std::vector<std::string>& record : records)
        for (std::size_t k = 0; k + 1 < record.size() && !firstCycle; ++k)
            if (TrimmedField(record[k]) == "1" && TrimmedField(record[k + 1]) == "2")
                firstCycle = k;
    if (!firstCycle) {
        // Without a header the cells follow the label, unless a labelled row has "<-" in its
        // second field, which is then taken as the instruction: i1,IF,ID starts at 1, but
        // i1,R1<-R2,IF at 2.
        firstCycle = 1;
        for (const std::vector<std::string>& record : records)
            if (record.size() > 1 && RowOfLabel(record[0]) &&
                record[1].find("<-") != std::string::npos)
                firstCycle = 2;
    }
    Answer answer;
    for (const std::vector<std::string>& record : records) {
        if (record.empty())
            continue;
        const std::optional<int> row = RowOfLabel(record[0]);
        if (!row)
            continue;
        const auto r = static_cast<std::size_t>(*row);
        // Rows may come in any order; when i3 comes first, two empty rows are made before it.
        if (answer.cells.size() <= r)
            answer.cells.resize(r + 1);
        std::vector<std::string>& cells = answer.cells[r];
        // When a label is repeated, its last row replaces the earlier one.
        cells.clear();
        // Cells are stored untrimmed, so a single space stays different from an empty cell. A
        // record that ends before this column gives an empty row.
        for (std::size_t k = *firstCycle; k < record.size(); ++k)
            cells.push_back(record[k]);
    }
    AnswerRead read;
    read.answer = std::move(answer);
    return read;
}

/// A number's or a string's text; none for another kind.
std::optional<std::string> ScalarText(std::string_view bytes, const JsonValue& value) {
    if (value.kind == JsonValue::Kind::String)
        return value.string;
    // Copies the number as it was written, so 1.50 stays "1.50". The offsets count from the start
    // of the parsed text, so `bytes` must be that same text.
    if (value.kind == JsonValue::Kind::Number)
        return std::string(bytes.substr(value.begin, value.end - value.begin));
    // A null counts as an empty text, not as a wrong type.
    if (value.kind == JsonValue::Kind::Null)
        return std::string();
    return std::nullopt;
}

AnswerRead ReadJson(std::string_view bytes) {
    std::size_t failedAt = 0;
    const std::optional<JsonValue> document = support::ParseJson(bytes, failedAt);
    if (!document) {
        const auto line =
            1 + std::count(bytes.begin(),
                           bytes.begin() + static_cast<long>(std::min(failedAt, bytes.size())),
                           '\n');
        return Failure(TextId::AnswerBadJson, "", TextId::ExerciseTypeText, std::to_string(line));
    }
    if (document->kind != JsonValue::Kind::Object)
        return Failure(TextId::AnswerWrongType, "", TextId::ExerciseTypeObject);
    Answer answer;
    // Each part may be absent and then stays as Answer starts it. A null is rejected for cells,
    // figures and deps, but counts as absent for order and step.
    if (const JsonValue* cells = document->Find("cells")) {
        if (cells->kind != JsonValue::Kind::Array)
            return Failure(TextId::AnswerWrongType, "cells", TextId::ExerciseTypeTexts);
        for (const JsonValue& row : cells->items) {
            if (row.kind != JsonValue::Kind::Array)
                return Failure(TextId::AnswerWrongType, "cells", TextId::ExerciseTypeTexts);
            std::vector<std::string>& out = answer.cells.emplace_back();
            for (const JsonValue& cell : row.items) {
                if (cell.kind != JsonValue::Kind::String && cell.kind != JsonValue::Kind::Null)
                    return Failure(TextId::AnswerWrongType, "cells", TextId::ExerciseTypeTexts);
                out.push_back(cell.string);
            }
        }
    }
    if (const JsonValue* figures = document->Find("figures")) {
        if (figures->kind != JsonValue::Kind::Object)
            return Failure(TextId::AnswerWrongType, "figures", TextId::ExerciseTypeObject);
        for (const auto& [name, value] : figures->members) {
            std::optional<std::string> text = ScalarText(bytes, value);
            if (!text)
                return Failure(TextId::AnswerWrongType, "figures", TextId::ExerciseTypeText);
            answer.figures.emplace_back(name, std::move(*text));
        }
    }
    if (const JsonValue* deps = document->Find("deps")) {
        if (deps->kind != JsonValue::Kind::Array)
            return Failure(TextId::AnswerWrongType, "deps", TextId::ExerciseTypeTexts);
        for (const JsonValue& line : deps->items) {
            if (line.kind != JsonValue::Kind::String && line.kind != JsonValue::Kind::Null)
                return Failure(TextId::AnswerWrongType, "deps", TextId::ExerciseTypeTexts);
            answer.deps.push_back(line.string);
        }
    }
    // The size limit keeps the later conversion to int within range. 3.0 passes and 2.5 does not;
    // negative whole numbers pass too.
    const auto wholeNumber = [](const JsonValue& value) {
        return value.kind == JsonValue::Kind::Number && std::abs(value.number) <= 1e6 &&
               value.number == std::floor(value.number);
    };
    if (const JsonValue* order = document->Find("order");
        order != nullptr && order->kind != JsonValue::Kind::Null) {
        if (order->kind != JsonValue::Kind::Array)
            return Failure(TextId::AnswerWrongType, "order", TextId::ExerciseTypeNumbers);
        std::vector<int> rows;
        for (const JsonValue& row : order->items) {
            if (!wholeNumber(row))
                return Failure(TextId::AnswerWrongType, "order", TextId::ExerciseTypeNumbers);
            rows.push_back(static_cast<int>(row.number));
        }
        // Set only after every element has passed, so a partly read order is never stored.
        answer.order = std::move(rows);
    }
    if (const JsonValue* step = document->Find("step");
        step != nullptr && step->kind != JsonValue::Kind::Null) {
        if (!wholeNumber(*step))
            return Failure(TextId::AnswerWrongType, "step", TextId::ExerciseTypeNumber);
        answer.stepCycle = static_cast<int>(step->number);
    }
    AnswerRead read;
    read.answer = std::move(answer);
    return read;
}

} // namespace

AnswerRead ReadAnswer(std::string_view bytes) {
    std::string_view text = bytes;
    // The mark has to go first: left in place, it would hide the opening brace and spoil a label
    // in the first field.
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or blank input is read as CSV and gives an answer without rows.
    if (first != std::string_view::npos && text[first] == '{')
        return ReadJson(text);
    return ReadCsv(text);
}

} // namespace tesmarin
