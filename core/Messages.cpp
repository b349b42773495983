/*
 * Builds the messages that carry a value by setting it into a fixed pattern, numbers as
 * IntegerToText writes them. ShownMessage is separate: it finishes a message for display.
 */
#include "Messages.h"

#include "IntegerText.h"

namespace netrel::messages {
namespace {

// Puts the subject in place of the first "%s" of the pattern.
std::string Substitute(std::string_view pattern, std::string_view subject) {
    // The pattern must hold "%s", as the result is not checked. The subject is not searched, so a
    // "%s" inside it stays.
    const auto at = pattern.find("%s");
    std::string result(pattern.substr(0, at));
    result += subject;
    result += pattern.substr(at + 2);
    return result;
}

}  // namespace

std::string InvalidInteger(std::string_view text) {
    return Substitute("'%s' is not a valid integer value", text);
}

std::string InvalidFloat(std::string_view text) {
    return Substitute("'%s' is not a valid floating point value", text);
}

std::string VertexCountTooLarge(long long count) {
    // The limit is part of the text and does not follow GraphState::kMaxVertexCount.
    return Substitute("'%s' exceeds the maximum vertex count of 1000", IntegerToText(count));
}

std::string ExactFrontierTooWide(int limit) {
    return Substitute(
        "The exact connectivity probability is refused: every edge order tried keeps more than "
        "%s vertices on its frontier, the limit",
        IntegerToText(limit));
}

std::string ExactTooManyStates(long long limit) {
    return Substitute(
        "The exact connectivity probability is refused: the frontier of its edge order needs "
        "more than %s states, the limit",
        IntegerToText(limit));
}

std::string ShownMessage(std::string_view message) {
    std::string shown(message);
    // The cast makes bytes above 127 count as after "."; a message ending in "." or ")" stays as
    // it is.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.')
        shown += '.';
    return shown;
}

}  // namespace netrel::messages
