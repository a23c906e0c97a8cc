#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace engine::tests {

// A fresh directory under the system temp directory for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        static int made = 0;
        const std::string name = "mergefall-" + std::string(test ? test->test_suite_name() : "test") + "-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(++made);
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory.
    const std::filesystem::path& Path() const { return dir; }
    // The path of NAME inside the directory.
    std::filesystem::path operator/(const std::string& name) const { return dir / name; }

private:
    std::filesystem::path dir;
};

} // namespace engine::tests
