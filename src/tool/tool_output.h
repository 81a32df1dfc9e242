#pragma once
// The files the tool writes: its build products, put in place whole as the
// window's saves are, or written to standard output for "-".

#include "files/safe_save.h"
#include "tool/tool_cli.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pixmoor::tool {

// Outputs are build products: like cp and compilers, the tool leaves flushing
// them to disk to the system (neither the file nor its folder is flushed),
// which saves most of a conversion's time. The new file still gets its name
// only once complete, so a failure or a kill leaves the old file whole.
class Unflushed_Writer : public files::File_Writer {
  public:
    int Flush(int) override { return 0; }
};

// One output's new content, written but not yet in place; failures are
// File_Failure "cannot write: ..." naming the output. The bytes must live
// until Place.
class Output_File {
  public:
    Output_File(const Context& c, const std::string& path, std::span<const std::uint8_t> bytes);
    void Place();

  private:
    std::string path_;
    std::span<const std::uint8_t> bytes_;
    Unflushed_Writer unflushed_;
    files::File_Writer& writer_;
    std::optional<files::Prepared_Save> save_;
};

// "-", the name of standard output for an output.
inline constexpr std::string_view Standard_Output = "-";

} // namespace pixmoor::tool
