/*
 * Cuts a DOT text into tokens, one for each call of next(), and keeps giving End once the text is
 * used up. next() skips blanks and comments, picks the form of the token from its first one or two
 * characters and leaves the longer forms to quoted(), html() and plain(). All of them share the
 * position, the line number and the line-start flag, and step forward through advance(), which
 * keeps the three in agreement.
 */
#include "DotLexer.h"

#include <cctype>

#include "Error.h"
#include "IntegerText.h"
#include "Messages.h"

namespace netrel {
namespace {

// Bytes from 0x80 up count as letters, so names in UTF-8 are read whole; the cast matters because
// isalpha is undefined for a negative char.
bool IsPlainStart(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalpha(byte) || c == '_' || byte >= 0x80;
}

bool IsPlainPart(char c) {
    return IsPlainStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

}  // namespace

void DotSyntaxError(long long line) {
    throw Error(messages::UnreadableGraph("syntax error in line " + IntegerToText(line)));
}

void DotLexer::advance(std::size_t count) {
    for (std::size_t k = 0; k < count && pos_ < text_.size(); ++k) {
        // True only right after a line feed (or at the start of the text), so an indented # does
        // not open a comment.
        lineStart_ = text_[pos_] == '\n';
        line_ += lineStart_;
        ++pos_;
    }
}

void DotLexer::skipBlanksAndComments() {
    for (;;) {
        if (lineStart_ && at() == '#') {
            while (pos_ < text_.size() && at() != '\n')
                advance();
        } else if (std::isspace(static_cast<unsigned char>(at()))) {
            advance();
        } else if (at() == '/' && at(1) == '/') {
            while (pos_ < text_.size() && at() != '\n')
                advance();
        } else if (at() == '/' && at(1) == '*') {
            const long long opened = line_;
            advance(2);
            while (pos_ < text_.size() && !(at() == '*' && at(1) == '/'))
                advance();
            if (pos_ >= text_.size())
                DotSyntaxError(opened);
            advance(2);
        } else {
            return;
        }
    }
}

// A quoted string: \" is a quote, a backslash before a line end joins the lines, any other
// backslash stays as written.
std::string DotLexer::quoted() {
    const long long opened = line_;
    std::string value;
    advance();
    // Past the end at() gives '\0', which is no quote, so an unclosed string reaches the check
    // below and is reported at the line it opened on.
    while (at() != '"') {
        if (pos_ >= text_.size())
            DotSyntaxError(opened);
        if (at() == '\\' && at(1) == '"') {
            value += '"';
            advance(2);
        } else if (at() == '\\' && (at(1) == '\n' || (at(1) == '\r' && at(2) == '\n'))) {
            advance(at(1) == '\r' ? 3 : 2);
        } else {
            value += at();
            advance();
        }
    }
    advance();
    return value;
}

// An HTML string: everything between the outer < and >, nested ones included.
std::string DotLexer::html() {
    const long long opened = line_;
    advance();
    const std::size_t start = pos_;
    // The step still runs after the closing > has brought depth to 0, so pos_ - 1 is that >:
    // "<1<2>3>" gives "1<2>3".
    for (int depth = 1; depth > 0; advance()) {
        if (pos_ >= text_.size())
            DotSyntaxError(opened);
        depth += (at() == '<') - (at() == '>');
    }
    return std::string(text_.substr(start, pos_ - 1 - start));
}

// A plain identifier or a numeral ([-](.digits | digits[.digits])).
std::string DotLexer::plain() {
    const std::size_t start = pos_;
    if (IsPlainStart(at())) {
        while (IsPlainPart(at()))
            advance();
    } else {
        if (at() == '-')
            advance();
        while (std::isdigit(static_cast<unsigned char>(at())))
            advance();
        if (at() == '.')
            advance();
        while (std::isdigit(static_cast<unsigned char>(at())))
            advance();
    }
    return std::string(text_.substr(start, pos_ - start));
}

DotLexer::Token DotLexer::next() {
    skipBlanksAndComments();
    const char c = at();
    if (pos_ >= text_.size())
        return {Kind::End, {}};
    // Tested before the numerals, so "1--2" is 1, an edge operator and 2.
    if (c == '-' && (at(1) == '-' || at(1) == '>')) {
        std::string op(text_.substr(pos_, 2));
        advance(2);
        return {Kind::EdgeOp, std::move(op)};
    }
    if (c == '"') {
        std::string value = quoted();
        for (;;) {  // "a" + "b" is "ab"
            // The search for a + may cross line ends and comments. When there is none, all three
            // values go back together, so line() still gives the line the string ended on.
            const std::size_t mark = pos_;
            const long long markLine = line_;
            const bool markStart = lineStart_;
            skipBlanksAndComments();
            if (at() != '+') {
                pos_ = mark, line_ = markLine, lineStart_ = markStart;
                break;
            }
            advance();
            skipBlanksAndComments();
            if (at() != '"')
                DotSyntaxError(line_);
            value += quoted();
        }
        return {Kind::QuotedId, std::move(value)};
    }
    if (c == '<')
        return {Kind::QuotedId, html()};
    if (IsPlainStart(c) || std::isdigit(static_cast<unsigned char>(c)) ||
        ((c == '-' || c == '.') &&
         (std::isdigit(static_cast<unsigned char>(at(1))) || (at(1) == '.' && c == '-'))))
        return {Kind::Id, plain()};
    if (std::string_view("{}[]=;,:").find(c) != std::string_view::npos) {
        advance();
        return {Kind::Punct, std::string(1, c)};
    }
    DotSyntaxError(line_);
}

}  // namespace netrel
