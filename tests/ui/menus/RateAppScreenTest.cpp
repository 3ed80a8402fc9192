/*
 * Checks how a mail's subject and body are escaped and joined into a mailto link, through static
 * calls that need no scene.
 */
#include "ui/menus/RateAppScreen.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class EscapeMailTextTest : public ::testing::TestWithParam<EscapeCase> {};

// A mail client reads a value up to the next "&" or "#", so every character
// that could end or change it is written as %XX.
TEST_P(EscapeMailTextTest, PercentEncodesAllButTheUnreservedCharacters) {
  EXPECT_EQ(RateAppScreen::EscapeMailText(GetParam().text), GetParam().escaped);
}

// All three kinds of line break become one %0D%0A, and the pair \r\n counts as a single break.
// Text beyond ASCII is escaped byte by byte, so the two bytes of the accented letter give %C3%A9.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeMailTextTest,
    ::testing::Values(EscapeCase{"Plain", "Pixel-7a_v1.2~", "Pixel-7a_v1.2~"},
                      EscapeCase{"Spaces", "Device Model : X", "Device%20Model%20%3A%20X"},
                      EscapeCase{"PlusIsNotASpace", "a+b", "a%2Bb"},
                      EscapeCase{"Delimiters", "?&#=%/", "%3F%26%23%3D%25%2F"},
                      EscapeCase{"LineBreaksAreCrLf", "a\nb\r\nc\rd", "a%0D%0Ab%0D%0Ac%0D%0Ad"},
                      EscapeCase{"Utf8Bytes", "caf\xc3\xa9", "caf%C3%A9"},
                      EscapeCase{"Quote", "didn't", "didn%27t"}, EscapeCase{"Empty", "", ""}));

TEST(RateAppMailTest, SubjectAndBodyAreBothEscaped) {
  // Only the marks that structure the link stay plain; the colon, "&", "#" and "?" inside the body
  // are escaped.
  EXPECT_EQ(RateAppScreen::MailUrl("help@example.com", "Sea Feast Issue", "OS : A&B\n#1?"),
            "mailto:help@example.com?subject=Sea%20Feast%20Issue&body=OS%20%3A%20A%26B%0D%0A%231%3F");
}

}  // namespace
