// File layer costs: finding an entry in a pack by name, and loading a whole
// file loose, out of a pack scanned per load, and out of an open archive.
#include "app/file_load.h"
#include "app/pack_archive.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A folder of bench files in the working folder, removed at exit.
class BenchFolder {
public:
  BenchFolder() : m_path("bench_files_" + std::to_string(::getpid())) {
    std::filesystem::create_directories(m_path);
  }
  ~BenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
  }
  const std::string& path() const { return m_path; }

private:
  std::string m_path;
};

const BenchFolder& bench_folder() {
  static const BenchFolder folder;
  return folder;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string entry_name(const int i) {
  char name[64];
  std::snprintf(name, sizeof(name), "feg\\pictures\\picture%04d.tga", i);
  return name;
}

// A pack of count entries of size bytes each, with its table; returns the pack's game path.
std::string make_pack(const int count, const uint32_t size) {
  const std::string base =
      bench_folder().path() + "/pack_" + std::to_string(count) + "_" + std::to_string(size);
  if (std::filesystem::exists(base + ".dat")) return base + ".dat";
  std::vector<uint8_t> data(size);
  for (uint32_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 31);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(entry_name(i));
  std::vector<PackSource> sources;
  for (const std::string& name : names) sources.push_back({name.c_str(), data.data(), size});
  std::vector<uint8_t> pack;
  std::vector<uint8_t> table;
  pack_build(sources.data(), sources.size(), 1, &pack, &table);
  write_file(base + ".dat", pack);
  write_file(base + ".tbl", table);
  return base + ".dat";
}

// Finding the last entry walks the whole table, as the front end's lookups do.
void BM_PackLookupByName(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string pack = make_pack(count, 64);
  const std::string table = pack.substr(0, pack.size() - 4) + ".tbl";
  DTArchive archive;
  archive.Open(pack.c_str(), "rb", 0, 1, table.c_str());
  const std::string last = entry_name(count - 1);
  // Asked for in another case, as callers do.
  std::string asked = last;
  for (char& c : asked) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  DTArchiveFile file;
  for (auto _ : state) {
    const int result = archive.OpenFile(asked.c_str(), &file);
    benchmark::DoNotOptimize(result);
    archive.CloseFile(&file);
  }
}
BENCHMARK(BM_PackLookupByName)->Arg(50)->Arg(500)->Arg(5000);

void BM_LoadLooseFile(benchmark::State& state) {
  const uint32_t size = static_cast<uint32_t>(state.range(0));
  const std::string name = bench_folder().path() + "/loose_" + std::to_string(size) + ".bin";
  write_file(name, std::vector<uint8_t>(size, 7));
  std::strcpy(RootPath, ".\\");
  for (auto _ : state) {
    LoadedFile* const file = file_load(name.c_str());
    benchmark::DoNotOptimize(file->data);
    file_close(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_LoadLooseFile)->Arg(4 << 10)->Arg(256 << 10);

// A temporary archive per load scans its pack first.
void BM_LoadPackedFileScanningThePack(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const uint32_t size = 16 << 10;
  const std::string pack = make_pack(count, size);
  std::strcpy(RootPath, ".\\");
  const std::string name = entry_name(count / 2);
  for (auto _ : state) {
    LoadedFile* const file = ps2_file_load_pack(pack.c_str(), name.c_str());
    benchmark::DoNotOptimize(file->data);
    file_close(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_LoadPackedFileScanningThePack)->Arg(20)->Arg(200);

// The front end's way: one archive open for the run, a file read out of it.
void BM_LoadPackedFileFromAnOpenArchive(benchmark::State& state) {
  const uint32_t size = static_cast<uint32_t>(state.range(0));
  const std::string pack = make_pack(200, size);
  const std::string table = pack.substr(0, pack.size() - 4) + ".tbl";
  DTArchive archive;
  archive.Open(pack.c_str(), "rb", 0, 1, table.c_str());
  const std::string name = entry_name(100);
  std::vector<uint8_t> buffer(size);
  DTArchiveFile file;
  for (auto _ : state) {
    archive.OpenFile(name.c_str(), &file);
    const size_t got = archive.ReadFile(buffer.data(), 1, buffer.size(), &file);
    benchmark::DoNotOptimize(got);
    archive.CloseFile(&file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_LoadPackedFileFromAnOpenArchive)->Arg(4 << 10)->Arg(256 << 10);

} // namespace
