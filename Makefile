# Varnhold's commands. Each drives CMake through its presets (CMakePresets.json).

.PHONY: all build test demo release package bench clean

all: build

build:
	@scripts/install-deps
	cmake --preset default
	cmake --build --preset default

test: build
	ctest --preset default

release:
	@scripts/install-deps
	cmake --preset release
	cmake --build --preset release

# The Debian package of the release build: build/release/varnhold_*.deb.
package: release
	cd build/release && cpack -G DEB

# Benchmarks (bench/): decoding plus encoding one record, then whole runs
# beside the floors of their file work. The figures go to build/bench/results.txt.
BENCH_DIR := build/bench
bench:
	@scripts/install-deps bench
	cmake --preset bench
	cmake --build --preset bench
	$(BENCH_DIR)/bench/varnhold-record-bench --benchmark_min_time=0.5 \
	  --benchmark_out=$(BENCH_DIR)/record.txt --benchmark_out_format=console
	$(BENCH_DIR)/bench/varnhold-run-bench $(BENCH_DIR)/work $(BENCH_DIR)/run.txt
	cat $(BENCH_DIR)/record.txt $(BENCH_DIR)/run.txt > $(BENCH_DIR)/results.txt
	@echo "The figures are in $(CURDIR)/$(BENCH_DIR)/results.txt"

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
