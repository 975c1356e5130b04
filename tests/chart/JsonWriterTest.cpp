/*
 * Builds JSON through chained calls into the caller's string and compares the exact text, since
 * commas, line breaks and indentation are the writer's job and follow from nesting and from the
 * layout picked for each container.
 */
#include "chart/JsonWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

using Layout = JsonWriter::Layout;

TEST(JsonWriter, LaysOutEachContainerOnOneLineOrOneMemberALine) {
    std::string out;
    JsonWriter json(out);
    json.BeginObject(Layout::Lines);
    json.Key("none").NumberOrNull(std::nullopt);
    // An empty container closes on the same line even in the Lines layout.
    json.Key("empty").BeginArray(Layout::Lines).EndArray();
    json.Key("rows").BeginArray(Layout::Lines);
    json.BeginArray().Number(1).Bool(true).EndArray();
    json.BeginArray().EndArray();
    json.EndArray();
    // Indentation counts nesting depth, not lines begun: "b" is three levels deep and gets six
    // spaces, and the closing brace gets four, although both parents are open on one line.
    json.Key("inline").BeginObject().Key("a").BeginObject(Layout::Lines).Key("b").Null();
    json.EndObject().Key("c").NumberOrNull(7).EndObject();
    json.Key("texts").Strings(std::vector<std::string>{"x", "y\"z"});
    json.EndObject();
    EXPECT_EQ(out, "{\n"
                   "  \"none\": null,\n"
                   "  \"empty\": [],\n"
                   "  \"rows\": [\n"
                   "    [1, true],\n"
                   "    []\n"
                   "  ],\n"
                   "  \"inline\": {\"a\": {\n"
                   "      \"b\": null\n"
                   "    }, \"c\": 7},\n"
                   "  \"texts\": [\"x\", \"y\\\"z\"]\n"
                   "}");
}

TEST(JsonWriter, WritesATopLevelValueAlone) {
    std::string out;
    JsonWriter(out).Literal("3.25");
    EXPECT_EQ(out, "3.25");
    out.clear();
    JsonWriter(out).BeginObject().EndObject();
    EXPECT_EQ(out, "{}");
}

} // namespace
} // namespace tesmarin
