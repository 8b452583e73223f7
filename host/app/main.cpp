/*
 * Ends the process with the exit code that process_entry returns.
 */
#include "startup.hpp"

int main() { return folira::app::process_entry(); }
