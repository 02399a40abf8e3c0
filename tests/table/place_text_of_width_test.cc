// PlaceTextOfWidth and PlaceTextFromWindow against PlaceText, the rule they
// stand for: the same whole record for every width a column can have and
// every length of text.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "table/output_record.h"
#include "table/output_record_encoder.h"

namespace varnhold {
namespace {

template <std::size_t Width>
void ExpectSameAsPlaceText() {
  const std::string source = std::string("text") + '\0' +
                             "with a NUL and more characters than any column is wide, " +
                             std::string(20, 'z');
  constexpr std::int16_t kPosition = 700;
  for (std::size_t length = 0; length <= 70; ++length) {
    const std::string_view text = std::string_view(source).substr(0, length);
    OutputRecord.fill('#');
    PlaceText(kPosition, static_cast<std::int16_t>(Width), text);
    const OutputRecordBytes plain = OutputRecord;
    OutputRecord.fill('#');
    PlaceTextOfWidth<Width>(kPosition, text);
    ASSERT_TRUE(OutputRecord == plain) << "width " << Width << ", length " << length;
    // What lies in the window past the text must not show.
    OutputRecord.fill('#');
    PlaceTextFromWindow<Width>(kPosition, source.data(), length);
    ASSERT_TRUE(OutputRecord == plain) << "window, width " << Width << ", length " << length;
  }
}

template <std::size_t... Widths>
void ExpectSameAtWidths(std::index_sequence<Widths...>) {
  (ExpectSameAsPlaceText<Widths + 1>(), ...);
}

TEST(PlaceTextOfWidth, BothWriteWhatPlaceTextWritesAtEveryWidthFrom1To64) {
  ExpectSameAtWidths(std::make_index_sequence<64>());
}

}  // namespace
}  // namespace varnhold
