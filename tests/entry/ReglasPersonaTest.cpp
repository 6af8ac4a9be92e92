#include <gtest/gtest.h>

#include "entry/ReglasPersona.h"

namespace {

TEST(ReglasPersona, TextoProvinciaHasAtLeastTwoDigits) {
    const std::pair<int, const char*> casos[] = {{0, "00"}, {7, "07"}, {42, "42"}, {99, "99"}, {100, "100"}, {-1, "-1"}};
    for (const auto& [provincia, texto] : casos) EXPECT_EQ(TextoProvincia(provincia), QString::fromLatin1(texto));
}

}  // namespace
