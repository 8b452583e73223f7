/*
 * Declares the commands that read and write a file whole; text comes back as Utf8Text, images and
 * docx files as raw Bytes, and failures travel in the Result, except that path_exists answers
 * plain true or false.
 */
#pragma once
// Whole-file reads and writes for documents and images.

#include <string>

#include "file_read.hpp"
#include "result.hpp"

namespace folira::commands {

Result<Utf8Text> read_folira_file(const std::string& path);
Result<Bytes> read_docx_file(const std::string& path);
Result<Utf8Text> read_text_file(const std::string& path);
Result<Unit> write_folira_file(const std::string& path, const std::string& contents);
Result<Unit> write_docx_file(const std::string& path, const Bytes& contents);
Result<Unit> write_text_file(const std::string& path, const std::string& contents);
Result<Bytes> read_image_file(const std::string& path);
bool path_exists(const std::string& path);

}  // namespace folira::commands
