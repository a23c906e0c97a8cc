/*
 * Checks what DesktopShareSheet does with a shared payload: it remembers it, hands it to a system
 * share sheet or copies its text to the clipboard, and tells the player in a toast. The clipboard
 * and the system sheet are callbacks given to the constructor, so the tests record the calls and
 * choose whether they succeed. The toast is checked both as text and as an object in the scene,
 * with its lifetime measured in stepped frames.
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
    // The callback uses the two members above, so they are declared first and outlive the sheet.
    // It reads clipboardWorks at each call, which lets a test change the result after
    // construction.
    DesktopShareSheet sheet{[this](const std::string& text) {
        clipboard.push_back(text);
        return clipboardWorks;
    }};
};

TEST_F(ServiceShareTest, PayloadIsKeptByteForByteAndTheTextGoesToTheClipboard)
{
    EXPECT_FALSE(sheet.LastShare().has_value());
    // The zero byte is appended separately because a literal would end there on conversion to a
    // string. A copy made through a C string would lose the final word.
    const std::string text = std::string("我在 Mergefall 中拿到了 1234 分！\n https://apps.apple.com/app/x\t  ") + '\0' + "end";
    const std::string file = (temp / "screen shot.png").string();
    sheet.Share(text, file, "game", "image/png");

    ASSERT_TRUE(sheet.LastShare().has_value());
    EXPECT_EQ(*sheet.LastShare(), (ShareSheet::Payload{text, file, "game", "image/png"}));
    EXPECT_EQ(sheet.LastShare()->text.size(), text.size());
    EXPECT_THAT(clipboard, ElementsAre(text));

    sheet.Share("", "", "", "");
    EXPECT_EQ(*sheet.LastShare(), (ShareSheet::Payload{}));
}

struct ToastCase {
    const char* name;
    bool screenshotExists;
    bool clipboardWorks;
    std::vector<std::string> says;
};

class ServiceShareToastTest : public ServiceShareTest, public ::testing::WithParamInterface<ToastCase> {};

TEST_P(ServiceShareToastTest, ToastSaysWhatWasCopiedAndWhereTheScreenshotIsThenGoes)
{
    const std::string file = (temp / "screenshot.png").string();
    if (GetParam().screenshotExists)
        std::ofstream(file, std::ios::binary) << "png";
    clipboardWorks = GetParam().clipboardWorks;
    sheet.Share("text", file, "game", "image/png");

    const std::string toast = sheet.ToastText();
    for (const std::string& part : GetParam().says) {
        EXPECT_THAT(toast, HasSubstr(part));
    }
    // The path is passed to Share in every case, but the toast has to show it only when the file
    // exists.
    if (GetParam().screenshotExists) {
        EXPECT_THAT(toast, HasSubstr(file));
    }
    EXPECT_EQ(sheet.LastShare()->file, file) << "a missing screenshot still shares the text";
    // Stops 0.1 s before the toast is due to go; the next 0.2 s, 12 frames at 60 a second, ends
    // 0.1 s past that moment.
    RunFor(DesktopShareSheet::ToastSeconds - 0.1);
    EXPECT_NE(Find("ShareToast"), nullptr);
    RunFor(0.2);
    EXPECT_EQ(Find("ShareToast"), nullptr);
    EXPECT_EQ(sheet.ToastText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceShareToastTest,
    ::testing::Values(ToastCase{"WithScreenshot", true, true, {"copied to the clipboard", "Screenshot: "}},
                      ToastCase{"NoScreenshotYet", false, true, {"copied to the clipboard", "No screenshot yet"}},
                      ToastCase{"NoClipboard", true, false, {"no clipboard", "Screenshot: "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceShareTest, ASystemShareSheetTakesTheWholePayloadAndTheToastSaysSoInsteadOfTheClipboard)
{
    std::vector<ShareSheet::Payload> opened;
    bool sheetExists = true;
    // The second callback returns whether a system sheet took the payload. On true the clipboard
    // stays untouched.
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
    EXPECT_THAT(withSheet.ToastText(), HasSubstr("Share sheet opened."));

    // Captured by reference, so the sheet already built now sees a refusal and falls back to the
    // clipboard.
    sheetExists = false;
    withSheet.Share("again", "", "game", "image/png");
    EXPECT_THAT(clipboard, ElementsAre("again"));
    EXPECT_THAT(withSheet.ToastText(), HasSubstr("copied to the clipboard"));
}

TEST_F(ServiceShareTest, ToastLeavesThePressesToTheGame)
{
    sheet.Share("text", "", "game", "image/png");
    // Presses the middle of the toast's panel, where it would catch the pointer if it took input.
    driver.Press(Find("ToastPanel")->GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_FALSE(Input::IsPointerOverUI());
}

} // namespace
} // namespace engine
