// The key list: append order, range errors, and clearing.
#include "exceptions.h"
#include "intlist.h"

#include <gtest/gtest.h>

#include <climits>

using namespace lumbrisa;

// Each test fills its own TIntegerList through AddInteger and reads it back by zero-based index,
// so the tests share no state and can run in any order.
TEST(IntegerList, KeepsTheOrderOfAppending) {
    TIntegerList l;
    EXPECT_EQ(l.Count(), 0);
    // The repeated 7 and the unsorted extremes would expose a list that sorts, drops duplicates or
    // narrows its values.
    const int32_t valores[] = {7, INT32_MIN, 0, 7, INT32_MAX, -1};
    for (int32_t v : valores) l.AddInteger(v);
    ASSERT_EQ(l.Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l.GetInteger(i), valores[i]) << i;
}

TEST(IntegerList, IndexOutsideTheListIsAListErrorAndChangesNothing) {
    TIntegerList l;
    l.AddInteger(10);
    l.AddInteger(20);
    struct Caso { int indice; const char* mensagem; };
    // With two items the valid indexes are 0 and 1, so 2 is the first one past the end.
    const Caso casos[] = {
        {-1, "List index out of bounds (-1)"},
        {2, "List index out of bounds (2)"},
        {INT_MIN, "List index out of bounds (-2147483648)"},
    };
    for (const Caso& c : casos) {
        try {
            l.GetInteger(c.indice);
            ADD_FAILURE() << c.indice;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.GetInteger(1), 20);
}

TEST(IntegerList, ClearEmptiesTheListAndItCanBeFilledAgain) {
    TIntegerList l;
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    l.AddInteger(1);
    l.AddInteger(2);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    // Index 0 held 1 before the clearing, so old values must not stay readable.
    EXPECT_THROW(l.GetInteger(0), EListError);
    l.AddInteger(3);
    EXPECT_EQ(l.GetInteger(0), 3);
}
