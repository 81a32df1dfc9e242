#include "program_driver.h"
