// engine::Json: insertion order on output, and the member index kept right through every
// change once an object is large enough to have one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json.h"

using engine::Json;

TEST(Json, KeepsInsertionOrderAndTheLastOfRepeatedKeys) {
    const Json small = Json::parse(R"({"z":1,"a":2,"m":3,"a":4})");
    EXPECT_EQ(small.dump(), R"({"z":1,"a":4,"m":3})");

    std::string text = "{";
    for (int i = 40; i > 0; --i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k7\":700}";
    const Json big = Json::parse(text);
    EXPECT_EQ(big.size(), 40u);
    EXPECT_EQ(big.begin().key(), "k40");
    EXPECT_EQ(big["k7"], 700);
    EXPECT_EQ(big.count("k41"), 0u);
}

TEST(Json, LookupsStayRightThroughEraseInsertAndCopy) {
    Json j = Json::object();
    for (int i = 0; i < 30; ++i) j["k" + std::to_string(i)] = i;
    j.erase("k3");
    j.erase(j.find("k0"));
    EXPECT_FALSE(j.contains("k3"));
    for (int i = 4; i < 30; ++i) ASSERT_EQ(j.at("k" + std::to_string(i)), i) << i;
    j["k3"] = 33;
    EXPECT_EQ((--j.end()).key(), "k3");
    j.update(Json{{"k5", 55}, {"new", 1}});
    Json copy = j;
    EXPECT_EQ(copy["k5"], 55);
    EXPECT_EQ(copy["new"], 1);
    EXPECT_EQ(copy, j);
    copy.clear();
    EXPECT_FALSE(copy.contains("k5"));
    copy["k5"] = 1;
    EXPECT_EQ(copy.size(), 1u);
    // Shrinking below the indexed size falls back to scanning.
    while (j.size() > 2) j.erase(j.begin());
    EXPECT_EQ(j.size(), 2u);
    EXPECT_TRUE(j.contains((--j.end()).key()));
}
