/*
 * Fetches a page over HTTP and shows it as plain text instead of rendering it. LoadURL sends a
 * numbered request, OnReply drops outdated answers and passes the body to ReadPage, and ShowPage
 * puts the resulting title, text and link into a panel built on first need. Init should come
 * before LoadURL for its events to be heard, and AttachTo before anything that builds the panel.
 */
#include "services/web/LocalWebView.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/PlatformHooks.h"

namespace soramine {

namespace {

char Lower(char c) {
    // The cast matters: tolower is undefined for the negative values a plain char can hold in
    // UTF-8 text.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Works byte by byte, so the result has the same length as the input and an offset found in one is
// valid in the other. The page reader depends on this.
std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// Expects a valid code point; the caller checks the range. For example 0xE9 takes the two-byte
// branch and gives 0xC3 0xA9.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// &amp; &lt; &gt; &quot; &#39; &apos; &nbsp; and numeric references; anything else stays as written.
std::string DecodeEntities(std::string_view text) {
    // Names match in exact case. The nbsp entry gives an ordinary space, so FoldSpace can fold it
    // later.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kNamed{
        {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}, {"#39", "'"}}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // Only the next few bytes can close a reference: searching further made a page of '&'s
        // cost a pass over the rest of the page for every one of them.
        const std::size_t end = text.substr(0, i + 11).find(';', i);
        // A bare '&', as in "Q&A", is kept.
        if (end == std::string_view::npos) {
            out += '&';
            continue;
        }
        const std::string_view name = text.substr(i + 1, end - i - 1);
        bool done = false;
        for (const auto& [key, value] : kNamed) {
            if (name == key) {
                out += value;
                done = true;
                break;
            }
        }
        if (!done && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            // For "&#x41;" the name is "#x41", the digits are "41" and base 16 gives 65, the
            // letter A.
            const std::string digits(name.substr(hex ? 2 : 1));
            char* stop = nullptr;
            const unsigned long cp = digits.empty() ? 0 : std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // The whole digit string must be consumed, so "12z" fails. Control codes below a
            // space, surrogates and values past the Unicode limit are refused too.
            const bool valid =
                stop && *stop == '\0' && cp >= 0x20 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
            if (valid) {
                AppendUtf8(out, cp);
                done = true;
            }
        }
        // On success i moves to the ';' and the loop steps past it. Otherwise only the '&' is
        // written, and the rest of the reference is copied as ordinary text.
        if (done)
            i = end;
        else
            out += '&';
    }
    return out;
}

// One space for a run of spaces, one line end for a run of line ends, no control characters, no
// space at either end of a line.
std::string FoldSpace(std::string_view text) {
    std::string out;
    bool pendingSpace = false;
    bool pendingLine = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n' || c == '\r') {
            // Nothing is pending while the output is empty, which drops leading blanks. A line end
            // also cancels a waiting space, so "a \n b" becomes "a" and "b" on two lines with no
            // stray spaces.
            pendingLine = !out.empty();
            pendingSpace = false;
        } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            pendingSpace = !out.empty();
        } else if (c < 0x20 || c == 0x7F) {
            continue;
        } else {
            // Separators are written only once a visible byte follows, so trailing ones vanish.
            if (pendingLine)
                out += '\n';
            else if (pendingSpace)
                out += ' ';
            pendingLine = pendingSpace = false;
            out += ch;
        }
    }
    return out;
}

// The first `limit` characters (code points), with an ellipsis when cut.
std::string Shortened(const std::string& text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes are not counted, so a cut falls on the start of a character and never
        // splits one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // With a limit of 2, "abc" reaches count 2 at the 'c' and gives "ab…", while "ab" is
        // returned whole.
        if (count++ == limit) return text.substr(0, i) + "…";
    }
    return text;
}

// The text between the tag that opens at `from` and its closing tag, or the rest of the text.
std::size_t SkipElement(const std::string& lower, std::size_t from, std::string_view name) {
    // Returns the offset just past the closing tag's '>', or the end of the text when the element
    // is never closed, so the caller always moves forward.
    const std::size_t close = lower.find("</" + std::string(name), from);
    if (close == std::string::npos) return lower.size();
    const std::size_t end = lower.find('>', close);
    return end == std::string::npos ? lower.size() : end + 1;
}

// Expects a lower-case name, since the comparison is exact.
bool IsBlockTag(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kBlocks{"br", "p",  "div", "li", "tr", "h1", "h2",
                                                              "h3", "h4", "h5",  "h6", "ul", "ol", "section"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

// Searches in the lowered copy but cuts the link from the original. An anchor whose link is not
// accepted is passed over and the search goes on; an empty string means none was found.
std::string FirstHttpsLink(std::string_view html, const std::string& lower) {
    std::size_t at = 0;
    while ((at = lower.find("<a", at)) != std::string::npos) {
        const std::size_t end = lower.find('>', at);
        if (end == std::string::npos) break;
        const std::string_view tag(lower.data() + at, end - at);
        // Another tag that starts with the same letter, such as "<article", is skipped.
        if (tag.size() > 2 && !std::isspace(static_cast<unsigned char>(tag[2]))) {
            at = end;
            continue;
        }
        const std::size_t href = tag.find("href=");
        if (href != std::string_view::npos && href + 5 < tag.size()) {
            const char quote = tag[href + 5];
            if (quote == '"' || quote == '\'') {
                // Five characters for "href=" and one for the quote.
                const std::size_t start = at + href + 6;
                const std::size_t stop = lower.find(quote, start);
                // The closing quote has to come before the tag's '>'; unquoted values are not
                // read.
                if (stop != std::string::npos && stop < end) {
                    // Taken from html because lowering would change a case-sensitive path.
                    std::string link = DecodeEntities(html.substr(start, stop - start));
                    // The rfind at position 0 is a prefix test; the platform must also accept the
                    // link.
                    if (link.rfind("https://", 0) == 0 && platform::IsOpenableUrl(link)) return link;
                }
            }
        }
        at = end;
    }
    return {};
}

eng::GameObject& Box(eng::GameObject& parent, const char* name, eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject& object = parent.world().CreateObject(name, &parent);
    object.transform().localPosition = {position.x, position.y, 0};
    object.AddComponent<eng::RectTransform>()->SetSize(size);
    return object;
}

eng::Text& Label(eng::GameObject& object, float size, eng::Color color, eng::TextAnchor anchor) {
    auto* label = object.AddComponent<eng::Text>();
    // Page text is shown as written: it never becomes markup.
    label->SetRichText(false);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(anchor);
    return *label;
}

constexpr eng::Color kInk{0.15f, 0.15f, 0.2f, 1};

}  // namespace

// Makes one pass for the title, one for the link and one for the body text. It tolerates broken
// markup: a missing closing tag or bracket shortens the result instead of failing.
LocalWebView::Page LocalWebView::ReadPage(std::string_view html) {
    const std::string lower = Lowered(html);
    Page page;
    if (std::size_t open = lower.find("<title"); open != std::string::npos) {
        const std::size_t start = lower.find('>', open);
        // If the opening tag has no '>', npos is carried into stop and the title stays empty.
        const std::size_t stop = start == std::string::npos ? start : lower.find("</title", start);
        if (stop != std::string::npos)
            page.title = Shortened(FoldSpace(DecodeEntities(html.substr(start + 1, stop - start - 1))), 80);
    }
    page.link = FirstHttpsLink(html, lower);

    std::string text;
    std::size_t i = 0;
    while (i < html.size()) {
        // Comments go first, since a '>' inside one would otherwise end it early as a tag.
        if (lower.compare(i, 4, "<!--") == 0) {
            const std::size_t end = lower.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        if (html[i] != '<') {
            text += html[i++];
            continue;
        }
        const std::size_t end = lower.find('>', i);
        // An unfinished tag ends the text here.
        if (end == std::string::npos) break;
        std::size_t nameStart = i + 1 + (i + 1 < lower.size() && lower[i + 1] == '/' ? 1 : 0);
        std::size_t nameEnd = nameStart;
        while (nameEnd < end && std::isalnum(static_cast<unsigned char>(lower[nameEnd])))
            ++nameEnd;
        const std::string name = lower.substr(nameStart, nameEnd - nameStart);
        const bool closing = lower[i + 1] == '/';
        // The contents of these elements are not body text, so the element is skipped whole. A
        // stray closing tag falls through and is merely dropped.
        if (!closing && (name == "script" || name == "style" || name == "head" || name == "title" ||
                         name == "noscript" || name == "template")) {
            i = SkipElement(lower, end + 1, name);
            continue;
        }
        // Opening and closing tags both add a line end, and FoldSpace merges the runs:
        // "<p>A</p><p>B</p>" ends up as A and B on two lines.
        if (IsBlockTag(name)) text += '\n';
        i = end + 1;
    }
    // Entities are decoded after the tags are gone, so an escaped "&lt;b&gt;" appears as text and
    // is not taken for a tag.
    page.text = Shortened(FoldSpace(DecodeEntities(text)), kMaxTextChars);
    return page;
}

void LocalWebView::Init(Events events) {
    events_ = std::move(events);
}

void LocalWebView::AttachTo(eng::GameObject& area) {
    area_ = &area;
}

// The parent and size are settled on the first call, and later calls return the same panel. At the
// default height of 700 the title sits at y 290 and the text box is 440 high around -10, which
// leaves the bottom strip for the link button at -280.
eng::GameObject& LocalWebView::Panel() {
    if (panel_) return *panel_;
    eng::GameObject& parent = area_ ? *area_ : gameObject();
    eng::Vec2 size{560, 700};
    if (auto* rect = parent.GetComponent<eng::RectTransform>()) size = rect->size();
    eng::GameObject& panel = Box(parent, "Page", {0, 0}, size);
    panel.AddComponent<eng::Image>()->SetColor({0.97f, 0.96f, 0.93f, 1});
    Label(Box(panel, "PageTitle", {0, size.y / 2 - 60}, {size.x - 40, 80}), 30, kInk,
          eng::TextAnchor::MiddleCenter);
    Label(Box(panel, "PageText", {0, -10}, {size.x - 60, size.y - 260}), 22, kInk,
          eng::TextAnchor::UpperLeft);
    // Applies a visibility chosen before the panel existed.
    panel.SetActive(visible_);
    panel_ = &panel;
    return panel;
}

void LocalWebView::LoadURL(const std::string& url) {
    url_ = url;
    // Each load takes a new number, which makes replies to earlier loads stale.
    const std::uint64_t request = ++request_;
    if (!client_) {
        eng::HttpOptions options = platform::HttpOptionsOf(world());
        // Lowers the platform's limit to the page limit if needed, but never raises it.
        options.maxBodyBytes = std::min(options.maxBodyBytes, kMaxPageBytes);
        client_ = std::make_unique<eng::HttpClient>(world().dispatcher(), log(), options);
    }
    // The client belongs to this component: its replies never outlive it.
    client_->Get(url, [this, request](const eng::HttpResult& result) { OnReply(request, result); });
}

void LocalWebView::OnReply(std::uint64_t request, const eng::HttpResult& result) {
    // Also covers a component already marked for destruction, whose panel must not be rebuilt.
    if (request != request_ || destroyPending()) return;
    if (!result.ok()) {
        // A server's error status is passed on as it is; other failures share one code. The page
        // shown before stays in place.
        const int code = result.outcome == eng::HttpOutcome::HttpError ? static_cast<int>(result.status)
                                                                       : kNetworkErrorCode;
        if (events_.onError) events_.onError(code);
        return;
    }
    page_ = ReadPage(result.body);
    ShowPage();
    // Raised last, when the panel already shows the new page.
    if (events_.onPageFinished) events_.onPageFinished(url_);
}

void LocalWebView::ShowPage() {
    eng::GameObject& panel = Panel();
    if (eng::GameObject* title = panel.FindChild("PageTitle"))
        title->GetComponent<eng::Text>()->SetText(page_.title);
    if (eng::GameObject* text = panel.FindChild("PageText"))
        text->GetComponent<eng::Text>()->SetText(page_.text);
    // Done before the early return, or a page without a link would keep the previous page's
    // button.
    if (eng::GameObject* old = panel.FindChild("OpenLink")) world().Destroy(old);
    if (page_.link.empty() || !openLinksExternally_) return;
    const eng::Vec2 size = panel.GetComponent<eng::RectTransform>()->size();
    eng::GameObject& open = Box(panel, "OpenLink", {0, -size.y / 2 + 70}, {320, 80});
    open.AddComponent<eng::Image>()->SetColor({0.25f, 0.45f, 0.7f, 1});
    Label(Box(open, "Text", {0, 0}, {320, 80}), 26, eng::kWhite, eng::TextAnchor::MiddleCenter)
        .SetText("詳しく見る");
    eng::Ref<LocalWebView> self(this);
    open.AddComponent<eng::Button>()->AddListener([self] {
        // Reads the link at tap time through a Ref, as the panel may hang under another object and
        // outlast this view.
        if (LocalWebView* view = self.get()) platform::OpenUrl(view->world(), view->page_.link);
    });
}

void LocalWebView::SetVisibility(bool visible) {
    visible_ = visible;
    // Builds the panel even if no page has been loaded.
    Panel().SetActive(visible);
}

void LocalWebView::Stop() {
    // The new number disowns a reply still on its way; the next LoadURL makes a new client.
    ++request_;
    client_.reset();
}

void LocalWebView::OnDestroy() {
    client_.reset();
}

}  // namespace soramine
