#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace netrel {

// The tokens of a DOT text: identifiers (plain, numerals, "quoted" with their '+' joins, and
// <HTML>), the punctuation, and the edge operators; keywords are plain identifiers the parser
// tells apart. Comments (/* */, //, and lines that begin with #) are passed over.
class DotLexer {
  public:
    enum class Kind { End, Id, QuotedId, Punct, EdgeOp };
    struct Token {
        Kind kind = Kind::End;
        std::string text;  // the identifier's value, the punctuation or the operator
    };

    explicit DotLexer(std::string_view text) : text_(text) {}

    // The next token; a text that is no token (an unclosed quote or comment, a stray character)
    // is the syntax error at its line.
    Token next();
    long long line() const { return line_; }

  private:
    void skipBlanksAndComments();
    std::string quoted();
    std::string html();
    std::string plain();
    char at(std::size_t offset = 0) const {
        return pos_ + offset < text_.size() ? text_[pos_ + offset] : '\0';
    }
    void advance(std::size_t count = 1);

    std::string_view text_;
    std::size_t pos_ = 0;
    long long line_ = 1;
    bool lineStart_ = true;
};

// The error of a DOT text that breaks the grammar, at its line.
[[noreturn]] void DotSyntaxError(long long line);

}  // namespace netrel
