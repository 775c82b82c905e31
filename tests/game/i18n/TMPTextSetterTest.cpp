/*
 * Drives a TMPTextSetter with keys, extra text, language switches, hiding and destruction, then
 * reads the text component on the same object. SetText writes the text at once, while following
 * the language depends on a handler that the setter adds to OnLanguageChanged during a harness
 * step once its object is active. A test that expects the text to follow a switch to Arabic
 * therefore steps before it switches. The setter keeps its key and raw extra text, and rebuilds
 * the shown text from them after a switch.
 */
#include <gtest/gtest.h>

#include "tests/game/i18n/I18nFixture.h"

using engine::LogLevel;

namespace {

class TMPTextSetterTest : public I18nFixture {
protected:
    // The base fixture comes first because the later calls use what it sets up.
    // WriteSharedAndLogin runs before Languages(), so a manager created by that call comes up
    // after the write.
    void SetUp() override {
        I18nFixture::SetUp();
        WriteSharedAndLogin();
        Languages();
    }
};

TEST_F(TMPTextSetterTest, TheEmptyKeyShowsTheExtraTextAloneInBothLanguages) {
    TMPTextSetter& setter = AddTextObject("Coins");
    // The "empty" key adds no text of its own, so "1250" stands alone. Because it is a number,
    // forceShaping stays on in both languages, while keepDigits turns off and rightToLeft turns on
    // in Arabic.
    setter.SetText("empty", "1250");
    EXPECT_EQ(TextOf(setter).text, "1250");
    EXPECT_TRUE(TextOf(setter).keepDigits);
    EXPECT_TRUE(TextOf(setter).forceShaping);
    EXPECT_FALSE(TextOf(setter).rightToLeft);

    harness->Step();  // subscribes
    Languages().ChangeLanguage(kArabic, false);
    EXPECT_EQ(TextOf(setter).text, "1250");
    EXPECT_FALSE(TextOf(setter).keepDigits);
    EXPECT_TRUE(TextOf(setter).forceShaping);
    EXPECT_TRUE(TextOf(setter).rightToLeft);
}

TEST_F(TMPTextSetterTest, TheMarkInTheExtraTextTakesTheKeysTextAndFollowsTheLanguage) {
    TMPTextSetter& setter = AddTextObject("PingLabel");
    harness->Step();
    setter.SetText("Ping", "##: 35");
    EXPECT_EQ(TextOf(setter).text, "Ping: 35");
    EXPECT_FALSE(TextOf(setter).forceShaping);  // Latin letters, not a number
    // The field holds the pattern with its mark, not the finished "Ping: 35". Storing the finished
    // text would leave nothing to put the Arabic word into after the switch below.
    EXPECT_EQ(setter.keyNameCompineExtraText, "##: 35");

    Languages().ChangeLanguage(kArabic, false);
    EXPECT_EQ(TextOf(setter).text, "البينغ: 35");
    EXPECT_TRUE(TextOf(setter).forceShaping);
    EXPECT_TRUE(TextOf(setter).rightToLeft);
    EXPECT_EQ(setter.GetKeyName(), "Ping");
}

TEST_F(TMPTextSetterTest, ExtraTextForms) {
    // Marks are taken from left to right without overlap: "###" is one mark plus a spare "#",
    // giving "Ping#", and "####" is two marks. Extra text without a mark replaces the key's text,
    // and empty extra text leaves the key's text alone.
    const struct {
        const char* extra;
        const char* shown;
    } cases[] = {
        {"", "Ping"},           {"## / ##", "Ping / Ping"}, {"###", "Ping#"},
        {"no mark", "no mark"}, {"####", "PingPing"},
    };
    TMPTextSetter& setter = AddTextObject("Label");
    for (const auto& c : cases) {
        setter.SetText("Ping", c.extra);
        EXPECT_EQ(TextOf(setter).text, c.shown) << "extra '" << c.extra << "'";
    }
}

TEST_F(TMPTextSetterTest, AMissingKeyChangesNothingAndSaysWhere) {
    engine::SceneObject& canvas = harness->GetEngine().ActiveScene().CreateObject("Canvas");
    engine::SceneObject& panel = canvas.CreateChild("Panel");
    TMPTextSetter& setter = AddTextObject("Label", &panel);
    harness->Step();
    setter.SetText("Ping", "##: 35");
    // Clearing here means the messages matched below come from the rejected calls, not from the
    // setup.
    Log().Clear();

    // A rejected key leaves the old key, pattern and text in place. The setter's errors therefore
    // name the kept key, Ping, and the rejected one appears in a message of its own. The object
    // path runs from the object up to its root.
    setter.SetText("NoSuchKey", "extra");
    EXPECT_EQ(TextOf(setter).text, "Ping: 35");
    EXPECT_EQ(setter.GetKeyName(), "Ping");
    EXPECT_EQ(setter.keyNameCompineExtraText, "##: 35");
    EXPECT_TRUE(Log().Contains(LogLevel::Error,
                               "TMPTextSetter: Object ((Label-> Panel-> Canvas)) with KeyName (Ping) "
                               "show error: (KeyName not exist)"));
    EXPECT_TRUE(Log().Contains(LogLevel::Error,
                               "TMPTextSetter: Object ((Label-> Panel-> Canvas)) with KeyName (Ping) "
                               "show error: ((SetText) didn't made change)"));
    EXPECT_TRUE(Log().Contains("The specified keyName not exist: NoSuchKey"));

    setter.SetText("", "extra");
    EXPECT_TRUE(Log().Contains("show error: (keyName is null or empty)"));
    EXPECT_EQ(TextOf(setter).text, "Ping: 35");

    // The previous key and extra text are what a language change shows again.
    Languages().ChangeLanguage(kArabic, false);
    EXPECT_EQ(TextOf(setter).text, "البينغ: 35");
}

TEST_F(TMPTextSetterTest, ASetTextWithoutExtraTextForgetsTheOldOne) {
    TMPTextSetter& setter = AddTextObject("Label");
    harness->Step();
    setter.SetText("Ping", "##: 35");
    // The call without extra text empties the optional. If the old pattern survived, the switch to
    // Arabic would show the new word followed by ": 35".
    setter.SetText("Yes");
    EXPECT_FALSE(setter.keyNameCompineExtraText.has_value());
    Languages().ChangeLanguage(kArabic, false);
    EXPECT_EQ(TextOf(setter).text, "نعم");
}

TEST_F(TMPTextSetterTest, SceneTextsShowTheirKeyAtTheFirstFrame) {
    TMPTextSetter& unset = AddTextObject("Unset");
    TMPTextSetter& placed = AddTextObject("Placed");
    // The key is written straight into the field, without SetText, so nothing is shown until the
    // first step. The setter left without a key ends up with "empty", which gives no text and logs
    // no error.
    placed.keyName = "Connect";
    EXPECT_EQ(TextOf(placed).text, "");
    harness->Step();
    EXPECT_EQ(unset.GetKeyName(), "empty");
    EXPECT_EQ(TextOf(unset).text, "");
    EXPECT_EQ(TextOf(placed).text, "Connect");
    EXPECT_FALSE(Log().Contains(LogLevel::Error, "TMPTextSetter"));
}

TEST_F(TMPTextSetterTest, AHiddenTextIsSetByCodeAndSubscribesOnlyOnceShown) {
    engine::SceneObject& panel = harness->GetEngine().ActiveScene().CreateObject("Popup");
    panel.SetActive(false);
    TMPTextSetter& setter = AddTextObject("Message", &panel);
    harness->Step();
    // Counted while the panel is inactive, so this setter's handler is not included.
    const size_t handlers = Languages().OnLanguageChanged.Count();
    setter.SetText("Yes");
    EXPECT_EQ(TextOf(setter).text, "Yes");

    Languages().ChangeLanguage(kArabic, false);
    EXPECT_EQ(TextOf(setter).text, "Yes");  // not subscribed yet

    // Becoming active makes the setter subscribe and also show its key again. Without that second
    // part it would keep the English text, since it missed the switch.
    panel.SetActive(true);
    harness->Step();
    EXPECT_EQ(Languages().OnLanguageChanged.Count(), handlers + 1);
    EXPECT_EQ(TextOf(setter).text, "نعم");
}

TEST_F(TMPTextSetterTest, ADestroyedTextUnsubscribes) {
    TMPTextSetter& setter = AddTextObject("Label");
    harness->Step();
    // This count includes the label's handler, which the assertion below confirms before one is
    // subtracted.
    const size_t handlers = Languages().OnLanguageChanged.Count();
    ASSERT_GE(handlers, 1u);
    engine::Destroy(setter.Object());
    harness->Step();
    EXPECT_EQ(Languages().OnLanguageChanged.Count(), handlers - 1);
    Languages().ChangeLanguage(kArabic, false);  // no handler of a freed text runs
}

TEST_F(TMPTextSetterTest, TextsOutlivingAResetManagerDoNotTouchTheNewOne) {
    AddTextObject("Label");
    harness->Step();
    LanguagesManager::ResetInstanceForTests();
    LanguagesManager& fresh = Languages();
    // The label is subscribed to the manager that was reset. This stand-alone handler gives the
    // new manager something to lose, so a count of one at the end shows that the dying label
    // removed nothing from it.
    fresh.OnLanguageChanged.Subscribe([](LanguagesManager&) {});
    harness.reset();  // destroys the text
    EXPECT_EQ(fresh.OnLanguageChanged.Count(), 1u);
}

TEST_F(TMPTextSetterTest, AnObjectWithoutATextLogsInsteadOfShowing) {
    engine::SceneObject& object = harness->GetEngine().ActiveScene().CreateObject("Bare");
    // The component is added directly rather than through AddTextObject, so there is no text
    // beside it to write to. The key is still taken, as the error names Yes.
    auto& setter = object.AddComponent<TMPTextSetter>();
    setter.SetText("Yes");
    EXPECT_TRUE(Log().Contains(LogLevel::Error,
                               "TMPTextSetter: Object ((Bare)) with KeyName (Yes) show error: (no text"));
}

}  // namespace
