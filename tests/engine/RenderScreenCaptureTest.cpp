/*
 * Checks that a requested screenshot holds the frame it was asked in, though its file may be
 * written only later. Each test asks for a capture, runs the frame it belongs to, often runs more,
 * then makes the runtime finish its captures before reading the files. Pictures are compared as
 * whole encoded files, against one saved directly from a frame with the block in the same place.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/TempDir.h"

namespace engine::tests {
namespace {

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The empty braces are the end-of-stream iterator; a file that cannot be opened gives an empty
    // string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// A headless run with a white square in the middle of the screen, which Move shifts to the right.
class RenderScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        auto platform = HeadlessPlatform::Create(error);
        ASSERT_NE(platform, nullptr) << error;
        runtime = std::make_unique<Runtime>(std::move(platform));
        Debug::SetEcho(false);
        GameObject& eye = runtime->scene().CreateGameObject("Main Camera");
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<Camera>().orthographicSize = 6.4f;
        auto sprite = std::make_shared<Sprite>("white", 50, 50, 100);
        std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), 0xFFFFFFFFu);
        block = &runtime->scene().CreateGameObject("block");
        block->AddComponent<SpriteRenderer>().sprite = sprite;
        // One frame is run here so that the tests start from a picture already drawn.
        runtime->RunFrame();
    }

    void Move(float x)
    {
        block->transform().SetPosition({x, 0, 0});
        runtime->RunFrame();
    }

    int Failures() const
    {
        const auto& lines = Debug::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // tests for a prefix.
            return line.rfind("screenshot failed: ", 0) == 0;
        }));
    }

    // Declared before the runtime and so destroyed after it: captures written as the runtime goes
    // still have their directory.
    TempDir dir;
    std::unique_ptr<Runtime> runtime;
    // Points into the runtime's scene and is not owned; it must not be used once the runtime is
    // reset.
    GameObject* block = nullptr;
};

TEST_F(RenderScreenCaptureTest, ACaptureHoldsTheFrameItWasAskedInThoughLaterFramesRunBeforeItIsWritten)
{
    runtime->RequestScreenshot(dir / "asked.png");
    // The request comes before the frame it captures: this call draws that frame, with the block
    // still in the middle.
    Move(0);
    ASSERT_TRUE(runtime->SaveLastFrame(dir / "same.png")) << "a script's screenshot waits for the captures first";
    EXPECT_EQ(Bytes(dir / "asked.png"), Bytes(dir / "same.png")) << "the same picture, encoded the same";

    runtime->RequestScreenshot(dir / "first.png");
    Move(0);
    Move(2);
    Move(4);
    // The files may be read only after this, as captures can still be waiting to be written.
    runtime->FinishCaptures();
    EXPECT_EQ(Bytes(dir / "first.png"), Bytes(dir / "same.png")) << "not a frame drawn after it";
    EXPECT_EQ(Failures(), 0);
}

TEST_F(RenderScreenCaptureTest, CapturesOfOneFileEndInTheOrderTheyWereAskedAndAFailureIsLogged)
{
    Move(2);
    ASSERT_TRUE(runtime->SaveLastFrame(dir / "right.png"));

    runtime->RequestScreenshot(dir / "shot.png");
    Move(0);
    runtime->RequestScreenshot(dir / "shot.png");
    // The directory does not exist, so this write fails, while the capture of shot.png asked in
    // the same frame must still succeed.
    runtime->RequestScreenshot(dir / "missing" / "shot.png");
    Move(2);
    runtime->FinishCaptures();
    EXPECT_EQ(Bytes(dir / "shot.png"), Bytes(dir / "right.png")) << "the later capture is the one kept";
    EXPECT_EQ(Failures(), 1);
    EXPECT_EQ(Debug::Lines().back(), "screenshot failed: " + (dir / "missing" / "shot.png").string());
}

TEST_F(RenderScreenCaptureTest, ACaptureAskedInTheLastFrameIsWrittenWhenTheRunEnds)
{
    runtime->RequestScreenshot(dir / "last.png");
    runtime->RunFrame();
    // No FinishCaptures here: destroying the runtime must itself write what is pending.
    runtime.reset();
    // These eight bytes open every PNG file; a file never written would read as empty and not
    // match.
    EXPECT_EQ(Bytes(dir / "last.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

} // namespace
} // namespace engine::tests
