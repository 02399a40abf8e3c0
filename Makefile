# Varnhold's commands. Each drives CMake through its presets (CMakePresets.json).

.PHONY: all build test test-windows test-asan fuzz fuzz-run demo release package bench bench-build \
        bench-dos bench-web clean windows windows-package dos test-dos dos-package web test-web

all: build

# The package groups that scripts/install-deps installs besides the build's
# own; make test adds those of the suite's tests, before the build is
# configured (the interop tests are left out of a build configured without
# Python).
DEPS :=

build:
	@scripts/install-deps $(DEPS)
	cmake --preset default
	cmake --build --preset default

# scripts/run-tests runs ctest and ends with a line that counts and names the
# tests that were skipped, when any were.
test: DEPS := test
test: build
	scripts/run-tests default

# The Windows build (make windows) under Wine, label windows: its own unit
# tests, then the end-to-end cases that need no POSIX tool, the reader tests
# and the console window tests, run from a Linux test build of their own
# (preset wine, build/wine).
test-windows: windows
	@scripts/install-deps test
	scripts/run-tests windows
	cmake --preset wine
	cmake --build --preset wine
	scripts/run-tests wine

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	@scripts/install-deps test
	cmake --preset asan
	cmake --build --preset asan
	scripts/run-tests asan

# The libFuzzer targets (clang), and a bounded run of each from the seed
# corpus in fuzz/corpus/; what they find new goes to build/fuzz/work/.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz

# $(call run-fuzzer,NAME,MAX_LEN): one target, its log in build/fuzz/work/NAME.log.
define run-fuzzer
	@mkdir -p build/fuzz/work/$(1)
	@echo "fuzzing $(1) for $(FUZZ_SECONDS) seconds"
	@build/fuzz/fuzz/$(1)_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=$(2) -timeout=30 \
	  -print_final_stats=1 build/fuzz/work/$(1) fuzz/corpus/$(1) 2>build/fuzz/work/$(1).log || \
	  { tail -n 40 build/fuzz/work/$(1).log; exit 1; }
	@grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' build/fuzz/work/$(1).log
endef

fuzz-run: fuzz
	$(call run-fuzzer,record_codec,512)
	$(call run-fuzzer,whole_run,4096)

release:
	@scripts/install-deps
	cmake --preset release
	cmake --build --preset release

# The Debian package of the release build: build/release/varnhold_*.deb.
package: release
	cd build/release && cpack -G DEB

# The Windows programs, cross-built with MinGW-w64 (preset "windows"):
# build/windows/src/varnhold.exe, build/windows/tools/varnhold-template.exe
# and varnhold-sample.exe, linked statically. The ready template is made by
# running varnhold-template.exe under Wine.
windows:
	@scripts/install-deps windows
	cmake --preset windows
	cmake --build --preset windows

# The Windows zip: build/windows/varnhold-1.0-win64.zip.
windows-package: windows
	cd build/windows && cpack -G ZIP

# The DOS programs, 16-bit real-mode .COM files built with g++ -m16 (preset
# "dos", cmake/dos-real-mode.cmake): build/dos/src/VARNHOLD.COM.
dos:
	@scripts/install-deps dos
	cmake --preset dos
	cmake --build --preset dos

# The DOS build under DOSBox and on FreeDOS under QEMU, label dos: the tests
# of its own (the foundation of src/platform/dos, VARNHOLD.COM on DOSBox's
# console and on its drives, VARNHOLD.COM on a real DOS kernel, the zip with
# the release build's ready template), then the end-to-end cases run against
# VARNHOLD.COM on both machines from a Linux test build of their own (preset
# dosbox, build/dosbox).
test-dos: dos release
	@scripts/install-deps test dos
	scripts/run-tests dos
	cmake --preset dosbox
	cmake --build --preset dosbox
	scripts/run-tests dosbox

# The DOS zip, build/dos/varnhold-1.0-dos.zip, with the ready template that
# the Linux build writes (make release).
dos-package: dos release
	cd build/dos && cpack -G ZIP

# The web host (preset web, cmake/emscripten-web.cmake, built with
# emscripten): the page build/web/varnhold.html, one file with its script
# and WebAssembly inside it, and the program that node runs for the tests,
# build/web/src/platform/web/varnhold.js.
web:
	@scripts/install-deps web
	cmake --preset web
	cmake --build --preset web

# The web build tested (label web), from a Linux test build of its own
# (preset webtest, build/webtest): every end-to-end case against its program
# under node, then the page in headless Chromium, driven by Selenium.
test-web: web
	@scripts/install-deps test web
	cmake --preset webtest
	cmake --build --preset webtest
	scripts/run-tests webtest

# Benchmarks (bench/): decoding plus encoding one record, then whole runs
# beside the floors of their file work. The figures go to build/bench/results.txt.
BENCH_DIR := build/bench
# The benchmarks built, not run (CI builds them so that they keep compiling).
bench-build:
	@scripts/install-deps bench
	cmake --preset bench
	cmake --build --preset bench

bench: bench-build
	$(BENCH_DIR)/bench/varnhold-record-bench --target_out=$(BENCH_DIR)/record-target.txt \
	  --benchmark_min_time=0.5 \
	  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BENCH_DIR)/record.txt --benchmark_out_format=console
	$(BENCH_DIR)/bench/varnhold-run-bench $(BENCH_DIR)/work $(BENCH_DIR)/run.txt
	cat $(BENCH_DIR)/record.txt $(BENCH_DIR)/record-target.txt $(BENCH_DIR)/run.txt \
	  > $(BENCH_DIR)/results.txt
	@echo "The figures are in $(CURDIR)/$(BENCH_DIR)/results.txt"

# The page's conversion beside varnhold's on the same log of 32767 realistic
# users, in headless Chromium, and what the page holds in memory
# (bench/web_bench.py); the figures go to build/bench/web.txt.
bench-web: web release
	@scripts/install-deps web
	@mkdir -p $(BENCH_DIR)
	/usr/bin/python3 bench/web_bench.py --page build/web/varnhold.html --programs build/release \
	  --out $(BENCH_DIR)/web.txt

# The DOS program under DOSBox at fixed cycles (bench/dos/dosbox_bench.py):
# VARNHOLD.COM beside FLOOR.COM, the floor of its file actions and screen,
# on the same log of 32767 realistic users made by the Linux build's tools.
# The figures go to build/bench/dos/results.txt.
bench-dos: dos release
	bench/dos/dosbox_bench.py --dos-build build/dos --tools build/release/tools \
	  --work $(BENCH_DIR)/dos/work --results $(BENCH_DIR)/dos/results.txt
	@echo "The figures are in $(CURDIR)/$(BENCH_DIR)/dos/results.txt"

# The main job on bundled sample data: a template and a few hundred made-up
# users in build/demo/, converted there by varnhold on this terminal.
DEMO_DIR := build/demo
demo: release
	rm -rf $(DEMO_DIR) && mkdir -p $(DEMO_DIR)
	cd $(DEMO_DIR) && ../release/tools/varnhold-template && \
	  ../release/tools/varnhold-sample --users 300 --seed 1994
	cd $(DEMO_DIR) && ../release/src/varnhold
	@echo
	@echo "The table is $(CURDIR)/$(DEMO_DIR)/USERLOG.DBF"

clean:
	rm -rf build
