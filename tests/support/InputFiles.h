#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace netrel::testing {

// A folder of input files for one test, removed afterwards. The tests run side by side as
// processes of their own, so each process has a folder of its own.
class InputFiles {
  public:
    explicit InputFiles(const std::string& prefix)
        : folder_(std::filesystem::temp_directory_path() /
                  (prefix + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~InputFiles() { std::filesystem::remove_all(folder_); }
    InputFiles(const InputFiles&) = delete;
    InputFiles& operator=(const InputFiles&) = delete;

    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A folder inside, named as a file would be.
    std::string folder(const std::string& name) const {
        const std::filesystem::path path = folder_ / name;
        std::filesystem::create_directory(path);
        return path.string();
    }

  private:
    std::filesystem::path folder_;
};

}  // namespace netrel::testing
