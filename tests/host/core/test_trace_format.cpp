/*
 * Checks the text form of the trace: the header line, the exact text of a report's line, and that
 * its doubles survive being printed and read back. Header and line are separate functions, so the
 * column order must be kept the same in both. A line holds eight fields parted by commas and ends
 * in a newline, with the cleared flag last as 1 or 0.
 */
#include "host/core/trace_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace vp {
namespace {

TEST(TraceFormat, HeaderNamesTheColumnsInOrder) {
  EXPECT_EQ(trace_header(), "frame,time,tau,theta,omega,A,time_step,cleared\n");
}

TEST(TraceFormat, LineHasEveryFieldWithSeventeenDigits) {
  // Designated initialisers must follow the order of declaration, so time stands last here
  // although it is the second column of the line.
  const FrameReport report{.frame = 12,
                           .tau = 0.75,
                           .theta = 0.1,
                           .omega = -2.5e-7,
                           .A = 0.25,
                           .time_step = 0.003,
                           .cleared = true,
                           .time = 1000.5};
  EXPECT_EQ(trace_line(report),
            "12,1000.5,0.75,0.10000000000000001,-2.4999999999999999e-07,0.25,0.0030000000000000001,"
            "1\n");
  // The frame number is above 4294967295, so it needs more than 32 bits. Negative zero keeps its
  // sign, and the fields left out here print as 0.
  EXPECT_EQ(trace_line(FrameReport{
                .frame = 9'000'000'000, .theta = -0.0, .omega = 1, .A = 0.55, .time_step = 0.003}),
            "9000000000,0,0,-0,1,0.55000000000000004,0.0030000000000000001,0\n");
}

// A reader must get back the very doubles, whatever their size.
TEST(TraceFormat, NumbersReadBackToTheSameBits) {
  // The last value is the next double after 2: with sixteen digits it would print as 2 and read
  // back as 2.
  const std::vector<double> values{0.1,     1.0 / 3,           -3.141592653589793, DBL_MAX,
                                   DBL_MIN, DBL_TRUE_MIN,      6.02214076e23,      -1e-300,
                                   0.55,    2.0000000000000004};
  for (const double value : values) {
    std::istringstream line(trace_line(FrameReport{.frame = 1,
                                                   .tau = value,
                                                   .theta = value,
                                                   .omega = value,
                                                   .A = value,
                                                   .time_step = value,
                                                   .time = value}));
    std::string field;
    // This drops the frame number; the six columns that follow, from time to time_step, all hold
    // the value.
    std::getline(line, field, ',');
    for (int column = 0; column < 6; ++column) {
      std::getline(line, field, ',');
      const double read = std::strtod(field.c_str(), nullptr);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value))
          << field << " column " << column;
    }
  }
}

}  // namespace
}  // namespace vp
