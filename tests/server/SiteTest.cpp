// The web edition's files beside the API: the gzip copy where the browser takes it, the types a browser
// needs, answers the service worker can check cheaply, and nothing from outside the site's folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/SiteFiles.h"
#include "tests/server/FakeReplay.h"
#include "tests/server/TestServer.h"

namespace server::tests {
namespace {

// Replaces the file if it exists. The stream is a temporary, so the text is flushed and the file
// closed when the statement ends, and binary mode keeps every byte as given.
void Write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A site folder inside a parent that also holds a secret, with a link from the site to the secret.
class SiteFolder {
public:
    SiteFolder()
    {
        // The name depends on the process alone, so only one SiteFolder may live at a time: a
        // second would wipe the first one's files. Clearing the folder first removes what an
        // earlier run with the same id may have left.
        parent = std::filesystem::temp_directory_path() / ("mergefall-site-" + std::to_string(::getpid()));
        std::filesystem::remove_all(parent);
        root = parent / "site";
        Write(root / "index.html", "<html>page</html>");
        // Not real gzip data but a text of its own, so that a test can tell from the body which of
        // the two files was sent.
        Write(root / "index.html.gz", "gzip of the page");
        // The length is given because the text starts with a zero byte; without it the string
        // would end there and be empty.
        Write(root / "mergefall.wasm", std::string("\0asm wasm", 9));
        Write(root / "sub" / "page.js", "let a = 1;");
        Write(root / ".hidden", "hidden");
        Write(parent / "secret.txt", "the secret");
        // One link leads out of the site and the other stays within it, so the tests can tell a
        // check on where a link ends from a ban on links.
        std::filesystem::create_symlink(parent / "secret.txt", root / "link-out");
        std::filesystem::create_symlink(root / "sub" / "page.js", root / "link-in.js");
    }
    ~SiteFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(parent, ignored);
    }

    std::filesystem::path parent;
    std::filesystem::path root;
};

TEST(SiteFilesTest, OnlyFilesInsideTheFolderAreFound)
{
    SiteFolder folder;
    SiteFiles site(folder.root);
    struct Case {
        std::string path;
        // Relative to the site's folder; null where nothing may be found.
        const char* file;
    };
    // "/sub/../index.html" is refused although it would end up inside the folder: a path with ".."
    // is not resolved first and judged later. The path with a zero byte has its length given, 16,
    // since a C string would stop after "/index.html" and name a file that exists.
    const std::vector<Case> cases = {
        {"/", "index.html"},
        {"/index.html", "index.html"},
        {"/sub/page.js", "sub/page.js"},
        {"/link-in.js", "sub/page.js"},
        {"/../secret.txt", nullptr},
        {"/sub/../../secret.txt", nullptr},
        {"/sub/../index.html", nullptr},
        {"/link-out", nullptr},
        {"/.hidden", nullptr},
        {"/sub", nullptr},
        {"/sub/", nullptr},
        {"//index.html", nullptr},
        {"/index.html\\..\\..\\secret.txt", nullptr},
        {std::string("/index.html\0.png", 16), nullptr},
        {"/missing.js", nullptr},
        {"index.html", nullptr},
        {"", nullptr},
    };
    for (const Case& test : cases) {
        const std::optional<SiteFiles::File> found = site.Find(test.path, false);
        // Nothing was found here, so there is no path to compare.
        if (!test.file) {
            EXPECT_FALSE(found) << test.path;
            continue;
        }
        ASSERT_TRUE(found) << test.path;
        // The expected path is resolved too, because the temporary folder may itself lie behind a
        // link. For "/link-in.js" the answer is the real sub/page.js, not the link.
        EXPECT_EQ(found->path, std::filesystem::canonical(folder.root / test.file)) << test.path;
    }
}

TEST(SiteFilesTest, TheGzipCopyGoesOnlyToABrowserThatTakesGzip)
{
    // A weight of zero is a refusal however many decimals it has, and "gzipped" is another word,
    // so looking for "gzip" anywhere in the header would get three of these wrong.
    for (const auto& [header, takes] : std::vector<std::pair<std::string, bool>>{{"gzip", true},
                                                                                  {"deflate, gzip;q=0.5, br", true},
                                                                                  {"*", true},
                                                                                  {"", false},
                                                                                  {"br", false},
                                                                                  {"gzip;q=0", false},
                                                                                  {"gzip; q=0.000", false},
                                                                                  {"gzipped", false}})
        EXPECT_EQ(SiteFiles::AcceptsGzip(header), takes) << header;
    // Browsers compile WebAssembly while it downloads only when it comes with exactly this type.
    EXPECT_EQ(SiteFiles::TypeOf("mergefall.wasm"), "application/wasm");
    EXPECT_EQ(SiteFiles::TypeOf("manifest.webmanifest"), "application/manifest+json");
}

class SiteServerTest : public testing::Test {
protected:
    // Must stay declared before the server, whose options need its root. Members are destroyed in
    // reverse order, so the server is gone before its files are.
    SiteFolder folder;
    TestServer server{Backend::sqlite, FakeReplay, WithSite(folder.root)};

    static ServerOptions WithSite(const std::filesystem::path& root)
    {
        ServerOptions options = TestServer::Generous();
        options.site = root.string();
        return options;
    }
    httplib::Result Get(const std::string& path, httplib::Headers headers = {})
    {
        server.client->set_decompress(false);
        return server.client->Get(path.c_str(), headers);
    }
};

TEST_F(SiteServerTest, FilesComeWithTheirTypeTheirGzipCopyAndAnEtagToCheckAgainst)
{
    httplib::Result plain = Get("/");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 200);
    EXPECT_EQ(plain->body, "<html>page</html>");
    EXPECT_EQ(plain->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    // no-cache lets the browser keep the file but makes it ask before each use; the ETag keeps
    // that question cheap.
    EXPECT_EQ(plain->get_header_value("Cache-Control"), "no-cache");

    httplib::Result packed = Get("/", {{"Accept-Encoding", "gzip, deflate"}});
    EXPECT_EQ(packed->body, "gzip of the page");
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    // The type is that of the page inside, not of a .gz file.
    EXPECT_EQ(packed->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Tells caches that the answer depends on this header, so that they do not hand the gzip copy
    // to a client that cannot read it.
    EXPECT_EQ(packed->get_header_value("Vary"), "Accept-Encoding");
    // The two copies share one address, so each needs a tag of its own; with a common one, a 304
    // could confirm the wrong copy.
    EXPECT_NE(packed->get_header_value("ETag"), plain->get_header_value("ETag"));

    // The folder holds no mergefall.wasm.gz, so the plain file is sent even to a client that takes
    // gzip.
    httplib::Result wasm = Get("/mergefall.wasm", {{"Accept-Encoding", "gzip"}});
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_FALSE(wasm->has_header("Content-Encoding"));
    EXPECT_EQ(wasm->body, std::string("\0asm wasm", 9));

    httplib::Result unchanged = Get("/", {{"If-None-Match", plain->get_header_value("ETag")}});
    EXPECT_EQ(unchanged->status, 304);
    EXPECT_TRUE(unchanged->body.empty());
    // The file changes under a running server, and the old tag must stop matching without a
    // restart. The gzip copy stays as it was, which does not matter to a request that does not ask
    // for gzip.
    Write(folder.root / "index.html", "<html>a new build</html>");
    httplib::Result changed = Get("/", {{"If-None-Match", plain->get_header_value("ETag")}});
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, "<html>a new build</html>");
}

TEST_F(SiteServerTest, NoPathReachesOutsideTheSite)
{
    // %2e is an encoded dot and %2f an encoded slash, so these paths turn into the plain ones once
    // decoded; a check made before decoding would miss them.
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/sub/..%2f..%2fsecret.txt", "/link-out", "/.hidden",
                             "/%2ehidden", "/sub"}) {
        httplib::Result result = Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        // Some of these paths contain the word themselves, so this fails both when the file's text
        // leaks and when the answer repeats the path.
        EXPECT_EQ(result->body.find("secret"), std::string::npos) << path;
    }
    // A path under /api/ belongs to the API even with a site set: an unknown one gets the JSON
    // error, though the site has an index.html.
    EXPECT_EQ(nlohmann::json::parse(Get("/api/v1/index.html")->body)["code"], "not_found");
}

TEST(SiteServerWithoutSiteTest, AnswersOnlyTheApi)
{
    // No site is set here, so even "/" gets the API's own error.
    TestServer server(Backend::sqlite, FakeReplay);
    const Answer page = server.Send("GET", "/");
    EXPECT_EQ(page.status, 404);
    EXPECT_EQ(page.Code(), "not_found");
}

} // namespace
} // namespace server::tests
