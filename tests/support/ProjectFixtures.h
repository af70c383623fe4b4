// The projects and files the tests of the project file and of its presenter write and read back,
// and a folder of the test's own to keep them in. The fixture files are in tests/project/fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "project/ProjectModel.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

using namespace ventaro;

inline std::string Fixture(const char* name) {
  return *ReadBytes(std::string(FIXTURES) + "/" + name);
}

// The duct the fixture OneRigidDuct.vpj holds.
inline project::Project OneRigidDuct() {
  project::Project p;
  (void)p.AppendDuct(project::RigidColour, 0.25, 0.5, 0.5, 0.5);
  project::DuctRecord& d = p.Ducts[1];
  d.Flow = 100;
  d.Length = 3000;
  d.Velocity = 5;
  d.LossPerMetre = 0.8;
  return p;
}

// Thirteen ducts, so that markers reach two digits, holding values that are easy to get wrong:
// a 15-digit third, tiny and exponent-sized numbers, negatives, singles that are not exact in
// binary, and something in every field including Reserved and the dummy.
inline project::Project AwkwardProject() {
  project::Project p;
  const float colours[] = {project::RigidColour, project::FlexibleColour,
                           project::ConnectionColour};
  for (int k = 1; k <= 13; ++k) {
    (void)p.AppendDuct(colours[k % 3], k / 16.0, 1 - k / 16.0, 0.333333333333333, 1e-9);
    project::DuctRecord& d = p.Ducts.back();
    d.Coefficient = static_cast<float>(0.1 * k);
    d.Reserved = k % 2 ? 0.1f : -2.5f;
    d.Length = 1.671168e7;
    d.Width = -2.5;
    d.Height = 300 + k;
    d.EquivDiameter = 0.000123456789012345;
    d.Velocity = 4.99999999999999;
    d.LossPerMetre = 1e-300;
    d.Flow = 123456789012345;
  }
  p.Ducts[0].Reserved = 0.3333333f;
  p.Ducts[0].Flow = -1e15;
  return p;
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The one-duct fixture with line `number` (1-based) replaced.
inline std::string WithLine(int number, const std::string& text) {
  auto lines = SplitLines(Fixture("OneRigidDuct.vpj"));
  lines[static_cast<std::size_t>(number - 1)] = text;
  return JoinLines(lines);
}

// The one-duct fixture's first `count` lines.
inline std::string FirstLines(int count) {
  auto lines = SplitLines(Fixture("OneRigidDuct.vpj"));
  lines.resize(static_cast<std::size_t>(count));
  return JoinLines(lines);
}

class ProjectFolderTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (folder.path() / name).string(); }

  TempFolder folder;
};
