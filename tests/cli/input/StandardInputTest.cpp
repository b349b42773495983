#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <istream>
#include <string>
#include <thread>

#include "MatrixInput.h"
#include "StandardInput.h"

namespace netrel::cli {
namespace {

// A text written into a pipe in pieces of uneven size, as a slow producer writes it.
class PipedText {
  public:
    explicit PipedText(std::string text) : text_(std::move(text)) {
        EXPECT_EQ(pipe(ends_), 0);
        writer_ = std::thread([this] {
            for (std::size_t at = 0, piece = 1; at < text_.size();
                 at += piece, piece = piece * 3 + 1)
                EXPECT_GT(write(ends_[1], text_.data() + at, std::min(piece, text_.size() - at)),
                          0);
            close(ends_[1]);
        });
    }
    ~PipedText() {
        writer_.join();
        close(ends_[0]);
    }
    int descriptor() const { return ends_[0]; }

  private:
    std::string text_;
    int ends_[2] = {-1, -1};
    std::thread writer_;
};

TEST(DescriptorInput, ReadsEveryByteInOrderWhateverTheReadSizes) {
    std::string text;
    for (int i = 0; i < 300000; ++i)
        text += static_cast<char>('a' + i % 23);
    PipedText piped(text);
    DescriptorInput input(piped.descriptor());
    std::istream in(&input);
    // A character first fills the buffer; the large read takes the rest of it, then reads on.
    std::string read(1, static_cast<char>(in.get()));
    std::string block(200000, '\0');
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    read += block.substr(0, static_cast<std::size_t>(in.gcount()));
    for (int c; (c = in.get()) != std::char_traits<char>::eof();)
        read += static_cast<char>(c);
    EXPECT_EQ(read, text);
}

// A file read from where its descriptor stands: what is left of it is told, and read whole.
TEST(DescriptorInput, ReadsWhatIsLeftOfAFile) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "0\t\t1\r\n";
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    ASSERT_EQ(std::fflush(file), 0);
    const int descriptor = fileno(file);
    for (const off_t start : {off_t{0}, off_t{7}}) {
        ASSERT_EQ(lseek(descriptor, start, SEEK_SET), start);
        DescriptorInput input(descriptor);
        std::istream in(&input);
        EXPECT_EQ(input.in_avail(), static_cast<std::streamsize>(text.size()) - start);
        const MatrixText read = ReadMatrixText(in, 100000);
        EXPECT_EQ(read.text.view(), text.substr(static_cast<std::size_t>(start)));
        EXPECT_EQ(read.lineCount, 20000 - start / 7);
    }
    std::fclose(file);
}

TEST(DescriptorInput, ReportsAFailingReadWithItsReason) {
    DescriptorInput input(-1);
    std::istream in(&input);
    try {
        ReadMatrixText(in);
        ADD_FAILURE() << "a failing read looked like the end of the input";
    } catch (const InputFailure& error) {
        EXPECT_STREQ(error.what(), "cannot read standard input: Bad file descriptor");
    }
}

}  // namespace
}  // namespace netrel::cli
