# Front door over the CMake presets: `make play`, `make play-oneday`, `make test`.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build play play-oneday test test-sanitize golden bench format clean

all: build

build:
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Each program keeps its teams and transcripts in the directory it runs in.
play: build
	@mkdir -p play
	@$(MAKE) --no-print-directory sample-teams DIR=play EXT=stc
	@cd play && ../$(BUILD)/fivedays

play-oneday: build
	@mkdir -p play
	@$(MAKE) --no-print-directory sample-teams DIR=play EXT=src
	@cd play && ../$(BUILD)/fiftyover

# Puts the shipped teams into a play directory that has none of its own yet.
sample-teams:
	@if [ -x $(BUILD)/teamfile ] && [ -z "$$(find $(DIR) -maxdepth 1 -iname '*.$(EXT)' 2>/dev/null)" ]; then \
	  for csv in data/teams/*.csv; do \
	    [ -e "$$csv" ] || continue; \
	    code=$$(basename "$$csv" .csv); \
	    $(BUILD)/teamfile import "$$csv" "$(DIR)/$$code.$(EXT)" >/dev/null || exit 1; \
	  done; \
	fi

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

test-sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

# Rewrites the golden match transcripts in tests/e2e/golden/; read their diff before committing.
golden: build
	@UPDATE_GOLDEN=1 $(BUILD)/unit_tests --gtest_filter='*TranscriptFilesTest.SeededMatchMatchesTheGoldenTranscripts'
	@git --no-pager diff --stat -- tests/e2e/golden/ 2>/dev/null || true

bench: build
	@if [ -x $(BUILD)/benchmarks ]; then $(BUILD)/benchmarks; else echo "no benchmarks built"; fi

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
