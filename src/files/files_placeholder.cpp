// Bank file reading and writing live here.
namespace pixmoor::files {}
