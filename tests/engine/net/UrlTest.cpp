#include "engine/net/Url.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"

namespace eng {
namespace {

TEST(UrlEncodeTest, EncodesEveryByteOutsideTheUnreservedSet) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"100%", "100%25"},
        {"%20", "%2520"},
        {":/?#[]@", "%3A%2F%3F%23%5B%5D%40"},
        {"!$&'()*,;=", "%21%24%26%27%28%29%2A%2C%3B%3D"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"お問い合わせ", "%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B"},
        {"OS : 1\n", "OS%20%3A%201%0A"},
        {std::string("\x00\x7f\xff", 3), "%00%7F%FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEncode(c.in), c.out) << "input: " << c.in;
}

TEST(BuildHttpsUrlTest, EncodesQueryKeysAndValuesAndKeepsTheirOrder) {
    EXPECT_EQ(
        BuildHttpsUrl("example.com", "/app/soramine/init.php",
                      {{"installsend", "1"}, {"os", "android"}, {"version", "1.5.0"}, {"lang", "Japanese"}}),
        "https://example.com/app/soramine/init.php?installsend=1&os=android&version=1.5.0&lang=Japanese");
    EXPECT_EQ(BuildHttpsUrl("127.0.0.1:8443", "/echo", {{"sheet", "ステージ 1"}, {"a&b", "x=y&z"}}),
              "https://127.0.0.1:8443/echo?sheet=%E3%82%B9%E3%83%86%E3%83%BC%E3%82%B8%201&a%26b=x%3Dy%26z");
    EXPECT_EQ(BuildHttpsUrl("[::1]:443", "/x", {{"k", ""}}), "https://[::1]:443/x?k=");
}

TEST(BuildHttpsUrlTest, ThePathIsEncodedWherePathsCannotCarryTheByte) {
    EXPECT_EQ(BuildHttpsUrl("h.example", "/a b/c?d#e%f"), "https://h.example/a%20b/c%3Fd%23e%25f");
    EXPECT_EQ(BuildHttpsUrl("h.example", "spreadsheets/d/ID-_x/gviz/tq"),
              "https://h.example/spreadsheets/d/ID-_x/gviz/tq");
    EXPECT_EQ(BuildHttpsUrl("h.example", ""), "https://h.example/");
}

TEST(BuildHttpsUrlTest, AHostThatCouldRedirectTheRequestGivesNoAddress) {
    for (const char* host : {"", "evil.example/", "user@evil.example", "a b", "host:", "host:123456",
                             "host:80x", "[::1", "[zz]", "host?x", "host#x"}) {
        EXPECT_EQ(BuildHttpsUrl(host, "/p", {{"k", "v"}}), "") << "host: " << host;
    }
}

}  // namespace
}  // namespace eng

namespace {

TEST(UrlForLogTest, KeepsHostAndPathOnly) {
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {
        {"https://user:secret@example.com:8443/app/a.php?id=42&token=x#top",
         "https://example.com:8443/app/a.php"},
        {"http://example.com", "http://example.com/"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"mailto:support@example.com?subject=s&body=my%20whole%20mail", "mailto:support@example.com"},
        {"MAILTO:a@b.c#x", "mailto:a@b.c"},
        {"not a url", "(unreadable address)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::UrlForLog(c.url), c.logged) << c.url;
}

TEST(LogExcerptTest, ShortCleanOneLine) {
    const struct {
        std::string text;
        std::size_t limit;
        std::string excerpt;
    } cases[] = {
        {"Not Found", 200, "Not Found"},
        {"<h1>Error</h1>\r\n\t<p>gone</p>\x1b[2J\x7f", 200, "<h1>Error</h1> <p>gone</p> [2J"},
        {"エラーです", 3, "エラー… (15 bytes)"},
        {"ok\xff\xc3", 200, "ok??"},
        {std::string(8u << 20, 'x'), 4, "xxxx… (8388608 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::Log::Excerpt(c.text, c.limit), c.excerpt) << c.text.substr(0, 40);
}

}  // namespace
