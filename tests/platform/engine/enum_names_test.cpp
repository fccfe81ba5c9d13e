// Enums in content and dumps: one name for a plain enum, a list of names for flags, and clear
// errors naming the allowed names for anything else.

#include "platform/core/enum_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/component_registry.h"
#include "platform/engine/content.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// The values 3 and 7 differ from the list positions 0 and 1, so a mix-up of value and index shows
// up. kUnnamed is a valid enumerator that the name list below omits, which gives the dump tests a
// value without a name.
enum class Shade { kDim = 3, kBright = 7, kUnnamed = 9 };
KLONKARO_ENUM_NAMES(Shade, kDim, kBright)

enum class Parts : int { None = 0, Head = 1, Arms = 2, Legs = 4, Upper = 3 };
// Upper is 3, the union of Head (1) and Arms (2), and None is 0. Both are listed so that content
// may use them, yet neither is a single bit, so neither appears in a dump.
KLONKARO_FLAG_NAMES(Parts, None, Head, Arms, Legs, Upper)

struct Lamp final : Component {
  enum class Mode { Off, Steady, Blink };
  Mode mode = Mode::Off;
  Shade shade = Shade::kDim;
  Parts parts = Parts::None;
  std::vector<Shade> shades;
  void Reflect(Visitor& v) override {
    v.Field("mode", mode);
    v.Field("shade", shade);
    v.Field("parts", parts);
    v.Field("shades", shades);
  }
};
KLONKARO_ENUM_NAMES(Lamp::Mode, Off, Steady, Blink)
KLONKARO_REGISTER_COMPONENT(Lamp);

class EnumNamesTest : public ::testing::Test {
 protected:
  // Splices fields in right after the "type" member, so it must hold at least one member, without
  // outer braces or a trailing comma. An empty string would leave a dangling comma in the JSON.
  // The lamp returned belongs to the template object, not to the caller.
  Lamp& Load(const std::string& fields) {
    // A name of its own for each: replacing a template would destroy the earlier lamps.
    GameObject& t =
        content.AddTemplate("templates/Lamp" + std::to_string(++loads_),
                            R"({ "name": "Lamp", "components": [ { "type": "Lamp", )" + fields + " } ] }");
    return *t.GetComponent<Lamp>();
  }
  // Gives the message of the ContentError that loading raises. If loading succeeds, the text "no
  // error" makes the caller's substring checks fail with something readable; other exception types
  // pass through and fail the test.
  std::string Error(const std::string& fields) {
    try {
      Load(fields);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
  World world;
  // Fetched from world, so world has to stay declared before it.
  Content& content = world.Service<Content>();
  // Incremented before use, so the first load of each test is templates/Lamp1. Tests refer to
  // Lamp1 and Lamp2 by name, so an extra Load placed ahead of those lines shifts the numbers.
  int loads_ = 0;
};

TEST(EnumNameTableTest, NamesAreTheEnumeratorsWithoutTheKOfTheConstantStyle) {
  EnumNamesView names = EnumNamesOf<Shade>();
  // Two, not three: kUnnamed is not in the list.
  ASSERT_EQ(names.count, 2u);
  EXPECT_FALSE(names.flags);
  EXPECT_EQ(names.names[0], "Dim");
  EXPECT_EQ(names.values[0], 3);
  EXPECT_EQ(names.names[1], "Bright");
  EXPECT_EQ(names.values[1], 7);
  EXPECT_TRUE(EnumNamesOf<Parts>().flags);
  EXPECT_EQ(EnumNamesOf<Lamp::Mode>().names[2], "Blink");
}

TEST_F(EnumNamesTest, NamesReadAndDumpAsTheSameNames) {
  Lamp& lamp =
      Load(R"("mode": "Blink", "shade": "Bright", "parts": ["Arms", "Legs"], "shades": ["Bright", "Dim"])");
  EXPECT_EQ(lamp.mode, Lamp::Mode::Blink);
  EXPECT_EQ(lamp.shade, Shade::kBright);
  // Arms (2) and Legs (4) make 6, which no enumerator of Parts has, hence the cast.
  EXPECT_EQ(lamp.parts, static_cast<Parts>(6));
  EXPECT_EQ(lamp.shades, (std::vector<Shade>{Shade::kBright, Shade::kDim}));

  Json dump = WriteFields(lamp);
  EXPECT_EQ(dump["mode"], "Blink");
  EXPECT_EQ(dump["shade"], "Bright");
  EXPECT_EQ(dump["parts"], Json::array({"Arms", "Legs"}));
  EXPECT_EQ(dump["shades"], Json::array({"Bright", "Dim"}));

  // The dump reads back as the same values, and a copy keeps them.
  dump.erase("enabled");
  std::string text = dump.dump();
  // Load adds its own braces, so the first and last characters of the dumped object are cut off:
  // {"mode":"Blink"} becomes "mode":"Blink".
  Lamp& again = Load(text.substr(1, text.size() - 2));
  EXPECT_EQ(WriteFields(again), WriteFields(lamp));
  // Lamp2 is the template that the second Load of this test made.
  GameObject& copy = world.Instantiate(content.Template("templates/Lamp2"));
  EXPECT_EQ(WriteFields(*copy.GetComponent<Lamp>()), WriteFields(again));
}

TEST_F(EnumNamesTest, FlagsAreAListOfSingleBitNamesAndNoneIsTheEmptyList) {
  Lamp& none = Load(R"("parts": [])");
  EXPECT_EQ(none.parts, Parts::None);
  EXPECT_EQ(WriteFields(none)["parts"], Json::array());

  // Combined and zero names are accepted on reading; writing lists the single bits, in bit order.
  Lamp& upper = Load(R"("parts": ["Legs", "Upper", "None"])");
  // Legs (4), Upper (3) and None (0) are combined to 7, whatever their order in the list.
  EXPECT_EQ(upper.parts, static_cast<Parts>(7));
  EXPECT_EQ(WriteFields(upper)["parts"], Json::array({"Head", "Arms", "Legs"}));

  Lamp& back = Load(R"("parts": ["Head", "Arms", "Legs"])");
  EXPECT_EQ(back.parts, upper.parts);
}

TEST_F(EnumNamesTest, AWrongNameNamesTheFieldAndTheAllowedNames) {
  // None is valid in a list of flags but is left out of the allowed names in the message, as the
  // check on parts below shows.
  EXPECT_THAT(Error(R"("shade": "Dark")"),
              AllOf(HasSubstr("templates/Lamp1.json"), HasSubstr("object \"Lamp\""),
                    HasSubstr("field \"Lamp.shade\""), HasSubstr("unknown name \"Dark\""),
                    HasSubstr("allowed: Dim, Bright")));
  // The index counts from zero, so the second entry, "Tail", is reported as parts[1].
  EXPECT_THAT(Error(R"("parts": ["Head", "Tail"])"),
              AllOf(HasSubstr("field \"Lamp.parts[1]\""), HasSubstr("unknown name \"Tail\""),
                    HasSubstr("allowed: Head, Arms, Legs, Upper")));
  // The spelling of the C++ constant is refused; content has to use the name without the k.
  EXPECT_THAT(Error(R"("shades": ["Dim", "kBright"])"),
              AllOf(HasSubstr("field \"Lamp.shades[1]\""), HasSubstr("unknown name \"kBright\"")));
  EXPECT_THAT(Error(R"("mode": "blink")"), HasSubstr("allowed: Off, Steady, Blink"));  // names are exact
}

TEST_F(EnumNamesTest, NumbersAreRefusedWithTheAllowedNames) {
  // 7 is the value of kBright, and it is refused all the same: a number is not accepted even when
  // it matches an enumerator.
  EXPECT_THAT(Error(R"("shade": 7)"),
              AllOf(HasSubstr("field \"Lamp.shade\""), HasSubstr("expected one of the names: Dim, Bright"),
                    HasSubstr("(not 7)")));
  EXPECT_THAT(
      Error(R"("parts": 6)"),
      AllOf(HasSubstr("field \"Lamp.parts\""),
            HasSubstr("expected a list of names out of: Head, Arms, Legs, Upper"), HasSubstr("(not 6)")));
  EXPECT_THAT(Error(R"("parts": [2])"), AllOf(HasSubstr("field \"Lamp.parts[0]\""), HasSubstr("(not 2)")));
  // A single flag still has to be written as a list.
  EXPECT_THAT(Error(R"("parts": "Head")"), HasSubstr("expected a list of names"));
}

TEST_F(EnumNamesTest, AValueWithoutANameIsDumpedAsItsNumber) {
  Lamp& lamp = Load(R"("shade": "Dim")");
  lamp.shade = Shade::kUnnamed;
  // Head plus bit 8, which has no name. The dump gives the named bit first and the rest as the
  // number 8. Neither this 8 nor the 9 for shade would load again, since numbers are refused on
  // reading.
  lamp.parts = static_cast<Parts>(1 | 8);
  Json dump = WriteFields(lamp);
  EXPECT_EQ(dump["shade"], 9);
  EXPECT_EQ(dump["parts"], Json::array({"Head", 8}));
}

}  // namespace
}  // namespace klonkaro
