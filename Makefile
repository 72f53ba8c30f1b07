# The two commands: `make run` and `make test`. Both install what is missing, then configure and build.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench fuzz shots

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

# Tests and benchmarks run in a private network namespace with loopback only (scripts/in-netns).
test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen $(CURDIR)/scripts/in-netns \
		ctest --output-on-failure --parallel $(JOBS)

run: build
	@scripts/run $(BUILD_DIR)

# Renders every view to $(BUILD_DIR)/shots/<scene>-<light|dark>-<en|ar|zh-Hans>.png: single views on the
# offscreen platform, real windows on a private X display with a window manager (scripts/shots), with the
# fonts that the Arabic and Chinese pictures need, in the private network namespace of the tests.
shots: build
	@scripts/install-deps fonts-noto-core fonts-noto-cjk xvfb openbox
	@scripts/in-netns scripts/shots $(BUILD_DIR) $(BUILD_DIR)/shots

bench: build
	@scripts/in-netns bash -c 'for b in "$$1"/bin/bench_*; do echo "== $$b"; "$$b"; done' bench $(BUILD_DIR)

# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (default five minutes).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
fuzz:
	@scripts/install-deps clang libclang-rt-14-dev
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DFERNWICK_FUZZ=ON -DFERNWICK_BUILD_TESTS=OFF -DFERNWICK_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --parallel $(JOBS)
	@for f in $(FUZZ_DIR)/bin/fuzz_*; do \
		name=$$(basename $$f); corpus=$(FUZZ_DIR)/corpus/$$name; mkdir -p $$corpus; \
		seeds=fuzz/corpus/$${name#fuzz_}; [ -d $$seeds ] || seeds=; \
		echo "== $$name ($(FUZZ_SECONDS) s)"; \
		$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$corpus $$seeds 2>&1 | tail -n 12 || exit 1; \
	done
