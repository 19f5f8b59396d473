#pragma once
// Why the command line refuses a word, an option or an input line.
#include <optional>
#include <string>

namespace tunk::cli {

// The one line the user is shown after "tunk3: ".
struct Error {
    std::string message;
};

// Nothing wrong, or what is.
using Refusal = std::optional<Error>;

}  // namespace tunk::cli
