# Front door over the CMake presets: `make play`, `make play-oneday`, `make test`, `make install`.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# NO_DEPS=1 skips the package check, for machines without apt-get that have the packages.
NO_DEPS ?=

.PHONY: all build build-programs deps-play deps-test play play-oneday sample-teams test \
	test-sanitize golden bench install uninstall format clean

all: build

deps-play:
	@[ -n "$(NO_DEPS)" ] || tools/install-deps play

deps-test:
	@[ -n "$(NO_DEPS)" ] || tools/install-deps test

configure = cmake --preset $(PRESET) $(1) >/dev/null

build: deps-test
	@$(call configure)
	@cmake --build --preset $(PRESET) -j $(JOBS)

# What the programs need and nothing more: no test suite, no GoogleTest.
build-programs: deps-play
	@$(call configure)
	@cmake --build --preset $(PRESET) -j $(JOBS) --target fivedays fiftyover teamfile sample_teams

# Each program keeps its teams and transcripts in the directory it runs in.
play: build-programs
	@$(MAKE) --no-print-directory sample-teams DIR=play EXT=stc
	@cd play && ../$(BUILD)/fivedays

play-oneday: build-programs
	@$(MAKE) --no-print-directory sample-teams DIR=play EXT=src
	@cd play && ../$(BUILD)/fiftyover

# Puts the sample teams made by the build into a play directory that has none of its own yet.
sample-teams:
	@mkdir -p $(DIR)
	@if [ -z "$$(find $(DIR) -maxdepth 1 -iname '*.$(EXT)' 2>/dev/null)" ]; then \
	  cp $(BUILD)/teams/*.$(EXT) $(DIR)/; \
	fi

test: build
	@ctest --preset $(PRESET) -j $(JOBS) --no-tests=error

test-sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

# Rewrites the golden match transcripts in tests/e2e/golden/; read their diff before committing.
golden: build
	@UPDATE_GOLDEN=1 $(BUILD)/unit_tests --gtest_filter='*TranscriptFilesTest.SeededMatchMatchesTheGoldenTranscripts:ScreenMomentsTest.*'
	@git --no-pager diff --stat -- tests/e2e/golden/ 2>/dev/null || true

bench: build
	@if [ -x $(BUILD)/benchmarks ]; then $(BUILD)/benchmarks; else echo "no benchmarks built"; fi

# The programs, their manual pages, the sample teams and the team file document, under
# $(DESTDIR)$(PREFIX).
install: build-programs
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what the last `make install` put in place.
uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P tools/uninstall.cmake

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
