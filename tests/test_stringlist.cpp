/*
 * Checks how TStringList splits text, looks up name=value lines, sorts without duplicates and
 * rejects a bad index.
 */
#include "exceptions.h"
#include "stringlist.h"

#include <gtest/gtest.h>

using namespace lumbrisa;

TEST(StringList, LinesSplitAtCrLfAndCrLfAndEndAtNul) {
    TStringList l;
    // Without the explicit length 8 the second literal would end at its leading NUL and add
    // nothing to the test.
    l.SetText(std::string("a\r\nb\rc\n\nd \n", 11) + std::string("\0ignored", 8));
    EXPECT_EQ(l.Items(), (std::vector<std::string>{"a", "b", "c", "", "d "}));
    l.SetText("");
    EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, NameValueLookupIgnoresCaseFirstWins) {
    TStringList l;
    l.SetText("prt=Portugu\xEAs\nPRT=outro\nsem igual\nx=a=b\n=vazio");
    EXPECT_EQ(l.Values("Prt"), "Portugu\xEAs");
    EXPECT_EQ(l.Values("x"), "a=b");
    EXPECT_EQ(l.Values(""), "vazio");
    EXPECT_EQ(l.Values("sem igual"), "");
    EXPECT_EQ(l.Names(2), "");
}

TEST(StringList, SortedIgnoresCaseAndKeepsNoDuplicates) {
    TStringList l(true);
    EXPECT_EQ(l.Add("b"), 0);
    EXPECT_EQ(l.Add("A"), 0);
    EXPECT_EQ(l.Add("c"), 2);
    // "B" matches the stored "b", so Add inserts nothing and returns that item's index, 1.
    EXPECT_EQ(l.Add("B"), 1);
    EXPECT_EQ(l.Items(), (std::vector<std::string>{"A", "b", "c"}));
    int i;
    EXPECT_TRUE(l.Find("C", i));
    EXPECT_EQ(i, 2);
}

TEST(StringList, IndexErrorNamesTheIndex) {
    TStringList l;
    l.Add("x");
    // With one item in the list the valid range is just 0, so -1 and 1 are the nearest values
    // outside it.
    for (int bad : {-1, 1}) {
        try {
            l.Strings(bad);
            FAIL();
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(bad) + ")");
        }
    }
}
