/*
 * Loads JSON content into templates, copies them into a world and checks fields and references at
 * each stage. Two small components serve as the subject: their Reflect methods name the fields,
 * and those names are what the content, overrides, dumps and error messages use. References are
 * the delicate part. Inside a copied object they must point into the copy, while those to other
 * templates stay as they are. The last tests pin down the errors for bad content, including a load
 * that fails twice.
 */
#include "platform/engine/content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/reflect.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

// The values differ from the positions 0 and 1, so reading "Big" has to give the enumerator's
// value and not its index in the list of names.
enum class Kind { Small = 10, Big = 20 };
KLONKARO_ENUM_NAMES(Kind, Small, Big)

struct Tuning {
  // A plain struct, not a component. Its fields are nested under the owner's field, as in
  // "Body.tuning.steps[1]".
  float speed = 1;
  std::vector<int> steps;
  void Reflect(Visitor& v) {
    v.Field("speed", speed);
    v.Field("steps", steps);
  }
};

struct Hand final : Component {
  int power = 1;
  // Typed as the base class, so a path to an object with no component named fits; it resolves to
  // that object's transform.
  Ref<Component> owner;
  void Reflect(Visitor& v) override {
    v.Field("power", power);
    v.Field("owner", owner);
  }
};
// Makes the type known by name to the content reader; a "type" that is not registered is an error.
KLONKARO_REGISTER_COMPONENT(Hand);

// Holds one field of each sort the tests read: number, text, color, enum, nested struct, and
// references to a component, an object and a list of components.
struct Body final : Component {
  int health = 10;
  std::string label;
  Color color = Color::white();
  Kind kind = Kind::Small;
  Tuning tuning;
  Ref<Hand> left;
  Ref<GameObject> effect;
  std::vector<Ref<Hand>> hands;
  // Left out of Reflect, so neither content nor copying sets it. It records the health Awake saw:
  // -1 means Awake has not run, and 7 means the fields were filled in before it did.
  int awakeHealth = -1;
  void Awake() override { awakeHealth = health; }
  void Reflect(Visitor& v) override {
    v.Field("health", health);
    v.Field("label", label);
    v.Field("color", color);
    v.Field("kind", kind);
    v.Field("tuning", tuning);
    v.Field("left", left);
    v.Field("effect", effect);
    v.Field("hands", hands);
  }
};
KLONKARO_REGISTER_COMPONENT(Body);

// "#" starts a path at the root of this content and "@" names another template. The references run
// both ways, from Body down to the hands and from Left back up to the root. The last two digits of
// the color are its alpha.
constexpr const char* kFighter = R"({
  "name": "Fighter",
  "transform": { "localPosition": [1, 0, 2] },
  "components": [ { "type": "Body", "health": 7, "label": "hero", "color": "#FF000080", "kind": "Big",
                    "tuning": { "speed": 2.5, "steps": [1, 2] },
                    "left": "#/Hands/Left", "effect": "@templates/Spark", "hands": ["#/Hands/Left", "#/Hands/Right"] } ],
  "children": [ { "name": "Hands", "children": [
      { "name": "Left", "components": [ { "type": "Hand", "power": 3, "owner": "#" } ] },
      { "name": "Right", "active": false, "components": [ { "type": "Hand" } ] } ] } ]
})";

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Spark goes in before Fighter, whose effect field refers to it.
    content.AddTemplate("templates/Spark", R"({"name": "Spark"})");
    content.AddTemplate("templates/Fighter", kFighter);
  }
  // Must be declared before content, which is initialized from it and refers to a service of this
  // world.
  World world;
  Content& content = world.Service<Content>();
};

TEST_F(ContentTest, TemplatesReadFieldsAndStayInert) {
  GameObject& t = content.Template("templates/Fighter");
  EXPECT_TRUE(t.isTemplate());
  EXPECT_FALSE(t.activeInHierarchy());
  auto* body = t.GetComponent<Body>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->awakeHealth, -1);
  EXPECT_EQ(body->health, 7);
  EXPECT_EQ(body->label, "hero");
  // The alpha digits 80 are 128 in hexadecimal, hence 128 / 255.
  EXPECT_NEAR(body->color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(body->kind, Kind::Big);
  EXPECT_FLOAT_EQ(body->tuning.speed, 2.5f);
  EXPECT_EQ(body->tuning.steps, (std::vector<int>{1, 2}));
  // The path names just the object; the type of the field picks the Hand on it.
  EXPECT_EQ(body->left.get(), t.transform().Find("Hands/Left")->gameObject().GetComponent<Hand>());
  EXPECT_EQ(body->effect.get(), &content.Template("templates/Spark"));
  EXPECT_EQ(world.objectCount(), 0u);  // templates are not part of the scene
}

TEST_F(ContentTest, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject& t = content.Template("templates/Fighter");
  GameObject& a = world.Instantiate(t, Vector3{5, 0, 0}, Quaternion::identity());
  // Copies a live object instead of a template. The same checks hold for both, including the
  // position, which b takes over from a.
  GameObject& b = world.Instantiate(a);
  for (GameObject* copy : {&a, &b}) {
    auto* body = copy->GetComponent<Body>();
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(body->awakeHealth, 7);  // fields copied before Awake
    Hand* left = copy->transform().Find("Hands/Left")->gameObject().GetComponent<Hand>();
    EXPECT_EQ(body->left.get(), left);
    EXPECT_EQ(left->owner.get(), &copy->transform());
    ASSERT_EQ(body->hands.size(), 2u);
    // Right is inactive, yet the reference to it is remapped like the others: its parent is Hands,
    // and the parent of that is the copy's root.
    EXPECT_EQ(body->hands[1]->gameObject().transform().parent()->parent(), &copy->transform());
    EXPECT_EQ(body->effect.get(), &content.Template("templates/Spark"));
    EXPECT_FALSE(copy->transform().Find("Hands/Right")->gameObject().activeSelf());
    EXPECT_EQ(copy->transform().position(), (Vector3{5, 0, 0}));
  }
  // The second copy must not keep pointing into the first one, which it was made from.
  EXPECT_NE(a.GetComponent<Body>()->left.get(), b.GetComponent<Body>()->left.get());
}

TEST_F(ContentTest, NestedTemplateWithOverridesAndScene) {
  // An override key is an object path and a component type joined by a colon; an empty path means
  // the template's root. Managers refers to Enemy, which comes later in the list, so references
  // can be resolved only once the objects exist.
  content.AddTemplate("scenes/Arena", R"({"objects": [
    { "name": "Managers", "components": [ { "type": "Hand", "owner": "#/Enemy/Hands/Left" } ] },
    { "template": "templates/Fighter", "name": "Enemy",
      "overrides": { ":Body": { "health": 3 }, "Hands/Left:Hand": { "power": 9 } } } ]})");
  // The scene is asked for without the "scenes/" prefix it was added under.
  world.LoadSceneNow("Arena");
  ASSERT_EQ(world.roots().size(), 2u);
  GameObject* enemy = world.Find("Enemy");
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->GetComponent<Body>()->health, 3);
  EXPECT_EQ(world.Find("Enemy/Hands/Left")->GetComponent<Hand>()->power, 9);
  EXPECT_EQ(enemy->GetComponent<Body>()->left.get(), world.Find("Enemy/Hands/Left")->GetComponent<Hand>());
  // Overrides change the copy in the scene; the template keeps its own 7.
  EXPECT_EQ(content.Template("templates/Fighter").GetComponent<Body>()->health, 7);
  // A reference from one root of the scene to another reaches the live copy.
  EXPECT_EQ(world.Find("Managers")->GetComponent<Hand>()->owner.get(),
            &world.Find("Enemy/Hands/Left")->transform());
}

TEST_F(ContentTest, DumpWritesFieldsAndReferencePaths) {
  GameObject& a = world.Instantiate(content.Template("templates/Fighter"));
  Json dump = DumpObject(a, true);
  EXPECT_EQ(dump["name"], "Fighter");
  // Body is the one component the content lists, yet it stands at index 1, after another entry.
  EXPECT_EQ(dump["components"][1]["type"], "Body");
  EXPECT_EQ(dump["components"][1]["fields"]["health"], 7);
  // The dump writes a path from the root's name plus the component type, not the "#/" form that
  // content uses.
  EXPECT_EQ(dump["components"][1]["fields"]["left"], "Fighter/Hands/Left:Hand");
  EXPECT_EQ(dump["children"][0]["children"][1]["active"], false);
}

struct BadCase {
  const char* json;
  const char* message;
};

class BadContentTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContentTest, NamesFileObjectAndField) {
  // A new world per case, so the name templates/Bad is free each time.
  World world;
  auto& content = world.Service<Content>();
  try {
    content.AddTemplate("templates/Bad", GetParam().json);
    FAIL() << "accepted bad content";
  } catch (const ContentError& e) {
    // Compares the whole message, so a change of wording in the loader has to be repeated in the
    // cases below.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Broken JSON is reported by line and column, other faults by object path and field. The column is
// one past the character that stopped the parser: in the first case the closing brace is 17th on
// its line and the message says 18. Broken syntax wins over a number out of range, even one
// earlier in the text. Of several numbers out of range the first is named, so speed is reported
// and not steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentTest,
    ::testing::Values(
        BadCase{"{\"name\": \"A\",\n \"components\": [}",
                "templates/Bad.json: line 2, column 18: not valid JSON"},
        BadCase{R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
                "templates/Bad.json: object \"A/B\": unknown component \"Nope\""},
        BadCase{R"({"name": "A", "components": [{"type": "Body", "left": "#/Missing"}]})",
                "templates/Bad.json: object \"A\": field \"Body.left\": missing reference \"#/Missing\""},
        BadCase{R"({"name": "A", "components": [{"type": "Body", "health": "ten"}]})",
                "templates/Bad.json: object \"A\": field \"Body.health\": expected an integer"},
        BadCase{R"({"name": "A", "transform": {"localPosition": [3, -3]}})",
                "templates/Bad.json: object \"A\": field \"transform.localPosition\": expected an array of 3 "
                "numbers"},
        BadCase{R"({"name": "A", "components": [{"type": "Body", "tuning": {"steps": [1, "x"]}}]})",
                "templates/Bad.json: object \"A\": field \"Body.tuning.steps[1]\": expected an integer"},
        BadCase{R"({"name": "A", "components": [{"type": "Body", "helth": 3}]})",
                "templates/Bad.json: object \"A\": field \"Body.helth\": unknown field"},
        BadCase{R"({"name": "A", "components": [{"type": "Body", "left": "#"}]})",
                "templates/Bad.json: object \"A\": field \"Body.left\": \"#\" has no component of the "
                "referenced type"},
        // Numbers beyond a double (any later ones too) and beyond an int64.
        BadCase{
            R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Body", "health": 1e400}]}]})",
            "templates/Bad.json: object \"A/B\": field \"Body.health\": number out of range"},
        BadCase{
            R"({"name": "A", "components": [{"type": "Body", "tuning": {"speed": -1e999, "steps": [2, 3e400]}}]})",
            "templates/Bad.json: object \"A\": field \"Body.tuning.speed\": number out of range"},
        BadCase{R"({"name": "A", "components": [{"type": "Body", "health": 18446744073709551615}]})",
                "templates/Bad.json: object \"A\": field \"Body.health\": integer out of range"},
        BadCase{"{\"name\": \"A\",\n \"active\": 1e400, \"x\": ]}",
                "templates/Bad.json: line 2, column 25: not valid JSON"},
        // A negative index names nothing (and does not overflow the count).
        BadCase{R"({"name": "A", "components": [{"type": "Body", "left": "#/H[-2147483648]"}],
                    "children": [{"name": "H", "components": [{"type": "Hand"}]}]})",
                "templates/Bad.json: object \"A\": field \"Body.left\": missing reference "
                "\"#/H[-2147483648]\""}));

// A template that failed once fails the same way again, not as one that contains itself.
TEST(ContentLoadTest, AFailedTemplateFailsAgainWithItsOwnError) {
  World world;
  auto& content = world.Service<Content>();
  // Gone is not added by hand, so it is looked for under this folder, where loading it must fail.
  content.SetAssetsFolder(KLONKARO_TEST_DATA "/app");
  // The second round matters: if the first failure left a template marked as still loading, the
  // retry would take it for one that contains itself.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    try {
      content.AddTemplate("templates/Outer",
                          R"({"name": "Outer", "children": [{"template": "templates/Gone"}]})");
      FAIL() << "accepted bad content";
    } catch (const ContentError& e) {
      // The error names the nested template that could not be loaded, not Outer, which asked for
      // it.
      EXPECT_THAT(e.what(), ::testing::HasSubstr("templates/Gone.json: "));
      EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("contains itself")));
    }
  }
}

}  // namespace
}  // namespace klonkaro
