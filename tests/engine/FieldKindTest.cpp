// The table of field kinds: a row for every FieldType, in its place, with what every kind must
// answer, so that a new kind cannot be half added.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content/fields/FieldKind.h"

using namespace eng;

TEST(FieldKindTest, EveryFieldTypeHasACompleteRowOfItsOwn) {
    std::set<std::string> names;
    for (int i = 0; i <= static_cast<int>(FieldType::Handler); ++i) {
        const auto type = static_cast<FieldType>(i);
        const FieldKind& kind = fieldKind(type);
        SCOPED_TRACE(kind.name ? kind.name : "(no name)");
        EXPECT_EQ(kind.type, type);
        ASSERT_TRUE(kind.name);
        EXPECT_TRUE(names.insert(kind.name).second) << "two kinds share a name";
        EXPECT_TRUE(kind.read && kind.store && kind.show);
        EXPECT_TRUE(!kind.byPath || kind.nullable) << "a reference can always be empty";
        EXPECT_EQ(kind.parts != nullptr, kind.part != nullptr);
        EXPECT_FALSE(kind.objectOf && kind.componentOf);
    }
}
