/*
 * Checks DesktopShareSheet from the outside: what it remembers of a share, which callback receives
 * it, and what the toast says and for how long. A share goes first to the system sheet callback,
 * if one was given, and falls to the clipboard callback when that returns false. The fixture's own
 * sheet has only a clipboard; tests that need a system sheet build another one with both
 * callbacks. Toasts live in the running scene, so time has to pass through RunFor before they go.
 */
#include "engine/input/Input.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ServiceFixture.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ServiceShareTest : public tests::ServiceFixture {
protected:
    std::vector<std::string> clipboard;
    bool clipboardWorks = true;
    // The callback reads clipboardWorks when a share happens, not when the sheet is built, so a
    // test may change it later. It records the text even when it reports failure.
    DesktopShareSheet sheet{[this](const std::string& text) {
        clipboard.push_back(text);
        return clipboardWorks;
    }};
};

TEST_F(ServiceShareTest, PayloadIsKeptByteForByteAndTheTextGoesToTheClipboard)
{
    EXPECT_FALSE(sheet.LastShare().has_value());
    // The NUL is added as a single char because a literal would end there. The "end" after it
    // makes a copy through a C string come out short, which the size check below catches.
    const std::string text = std::string("我在 Mergefall 中拿到了 1234 分！\n https://apps.apple.com/app/x\t  ") + '\0' + "end";
    const std::string file = (temp / "screen shot.png").string();
    sheet.Share(text, file, "game", "image/png");

    ASSERT_TRUE(sheet.LastShare().has_value());
    EXPECT_EQ(*sheet.LastShare(), (ShareSheet::Payload{text, file, "game", "image/png"}));
    EXPECT_EQ(sheet.LastShare()->text.size(), text.size());
    EXPECT_THAT(clipboard, ElementsAre(text));

    // An empty share is not ignored: it replaces the payload remembered before.
    sheet.Share("", "", "", "");
    EXPECT_EQ(*sheet.LastShare(), (ShareSheet::Payload{}));
}

struct ToastCase {
    const char* name;
    bool sheetExists;
    bool clipboardWorks;
    bool screenshotExists;
    const char* says;
};

// WithParamInterface adds only the parameter, since the fixture already brings the gtest Test
// base.
class ServiceShareToastTest : public ServiceShareTest, public ::testing::WithParamInterface<ToastCase> {};

// The toast says in words only what the game knows happened, never where a file lies, then goes.
TEST_P(ServiceShareToastTest, ToastSaysWhatHappenedInWordsThenGoes)
{
    const ToastCase& c = GetParam();
    const std::string file = (temp / "screenshot.png").string();
    if (c.screenshotExists)
        std::ofstream(file, std::ios::binary) << "png";
    clipboardWorks = c.clipboardWorks;
    std::vector<ShareSheet::Payload> opened;
    // Unlike the fixture's callback, this one records only when it succeeds, so clipboard.size()
    // counts the texts that really arrived.
    DesktopShareSheet shared{[this](const std::string& text) {
                                 if (clipboardWorks)
                                     clipboard.push_back(text);
                                 return clipboardWorks;
                             },
                             [&](const ShareSheet::Payload& payload) {
                                 opened.push_back(payload);
                                 return c.sheetExists;
                             }};
    shared.Share("text", file, "game", "image/png");

    EXPECT_EQ(shared.ToastText(), c.says);
    EXPECT_EQ(shared.ToastText().find("screenshot.png"), std::string::npos) << "a path is no news to a player";
    EXPECT_EQ(shared.LastShare()->file, file) << "a missing screenshot still shares the text";
    EXPECT_EQ(clipboard.size(), c.clipboardWorks && !c.sheetExists ? 1u : 0u) << "the sheet, else the clipboard";
    // The two waits stand on either side of the end: 0.1 s before it the toast is still there, and
    // 0.2 s later, 0.1 s past it, it is gone.
    RunFor(DesktopShareSheet::ToastSeconds - 0.1);
    EXPECT_NE(Find("ShareToast"), nullptr);
    RunFor(0.2);
    EXPECT_EQ(Find("ShareToast"), nullptr);
    EXPECT_EQ(shared.ToastText(), "");
}

// The name of each row becomes the end of a test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceShareToastTest,
    ::testing::Values(
        ToastCase{"SheetWithPicture", true, true, true,
                  "Choose where to share your score.\nThe picture of your last game goes with it."},
        ToastCase{"SheetBeforeTheFirstGame", true, true, false,
                  "Choose where to share your score.\nNo picture yet: finish a game to add one."},
        ToastCase{"Clipboard", false, true, true, "Your score is on the clipboard, ready to paste."},
        ToastCase{"Nowhere", false, false, true, "Sharing is not available here."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceShareTest, ASystemShareSheetTakesTheWholePayloadAndTheToastSaysSoInsteadOfTheClipboard)
{
    std::vector<ShareSheet::Payload> opened;
    // Captured by reference, so the same sheet object can lose its system sheet halfway through
    // the test.
    bool sheetExists = true;
    DesktopShareSheet withSheet{[this](const std::string& text) {
                                    clipboard.push_back(text);
                                    return true;
                                },
                                [&](const ShareSheet::Payload& payload) {
                                    opened.push_back(payload);
                                    return sheetExists;
                                }};
    withSheet.Share("text", "shot.png", "game", "image/png");
    EXPECT_THAT(opened, ElementsAre(ShareSheet::Payload{"text", "shot.png", "game", "image/png"}));
    EXPECT_TRUE(clipboard.empty());
    EXPECT_THAT(withSheet.ToastText(), HasSubstr("Choose where to share your score."));

    sheetExists = false;
    withSheet.Share("again", "", "game", "image/png");
    // Only the second text is here, so the first share was not copied late either.
    EXPECT_THAT(clipboard, ElementsAre("again"));
    EXPECT_THAT(withSheet.ToastText(), HasSubstr("on the clipboard"));
}

TEST_F(ServiceShareTest, ToastLeavesThePressesToTheGame)
{
    sheet.Share("text", "", "game", "image/png");
    driver.Press(Find("ToastPanel")->GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_FALSE(Input::IsPointerOverUI());
}

} // namespace
} // namespace engine
