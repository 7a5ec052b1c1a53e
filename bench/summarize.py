#!/usr/bin/env python3
"""Prints min / median / max of each benchmark of a Google Benchmark JSON
report (from --benchmark_format=json), from its repetitions or from its
min/median/max aggregates, with the first repetition's counters.

Usage: bench/summarize.py REPORT.json [UNIT-FIELD]  (default real_time)
"""
import json
import statistics
import sys

SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations", "real_time",
        "cpu_time", "time_unit", "family_index", "per_family_instance_index", "aggregate_name", "aggregate_unit",
        "label", "error_occurred", "error_message"}


def main(arguments):
    if not arguments:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    field = arguments[1] if len(arguments) > 1 else "real_time"
    with open(arguments[0], encoding="utf-8") as report:
        runs = json.load(report)["benchmarks"]
    order, values, aggregates, extra = [], {}, {}, {}
    for run in runs:
        name = run["run_name"]
        if name not in values:
            order.append(name)
            values[name], aggregates[name] = [], {}
        if run.get("error_occurred"):
            continue
        if run["run_type"] == "aggregate":
            aggregates[name][run["aggregate_name"]] = run[field]
            if run["aggregate_name"] == "median":
                extra.setdefault(name, {k: v for k, v in run.items() if k not in SKIP})
                extra[name]["label"] = run.get("label", "")
                extra[name]["unit"] = run.get("time_unit", "")
            continue
        values[name].append(run[field])
        extra.setdefault(name, {k: v for k, v in run.items() if k not in SKIP})
        extra[name]["label"] = run.get("label", "")
        extra[name]["unit"] = run.get("time_unit", "")
    for name in order:
        got, agg = values[name], aggregates[name]
        if got:
            low, mid, high = min(got), statistics.median(got), max(got)
        elif {"min", "median", "max"} <= agg.keys():
            low, mid, high = agg["min"], agg["median"], agg["max"]
        else:
            continue
        info = extra.get(name, {})
        counters = " ".join(f"{k}={v:.6g}" if isinstance(v, float) else f"{k}={v}"
                            for k, v in info.items() if k not in ("label", "unit"))
        print(f"{name:45s} {info.get('label', ''):22s} min {low:10.4g}  median {mid:10.4g}  max {high:10.4g} "
              f"{info.get('unit', '') if field.endswith('time') else field}  {counters}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
