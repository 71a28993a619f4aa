#!/usr/bin/env python3
"""The alerting rules of contrib/prometheus under `promtool test rules`, fed
with series the emulated host produced: ixo-sim-metrics runs once a minute
of test time while xelsim moves counters, heats a module, takes a target
off the fabric, makes a function fail, pulls a cable and finally stops the
timer; every rule is shown firing and then resolving.

    rules_test.py --bin DIR --rules FILE
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

# What node_exporter and Prometheus add to every series of the file.
TARGET = {"instance": "san1:9100", "job": "node"}
TEXTFILE = "/var/lib/prometheus/node-exporter/ixo.prom"
TOPOLOGY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "topologies", "multipath.json")
TARGET_PWWN = "50:00:7a:3c:10:00:00:01"

# xelsim commands run before the collection of that minute.
ACTIONS = {
    5: [["counter", "0000:05:00.0", "rx_crc_err_frames", "5"],
        ["counter", "0000:05:00.0", "link_failure_lf_count", "1"],
        ["sfp", "0000:05:00.0", "--overheat"],
        ["target", TARGET_PWWN, "offline"],
        # The port statistics of 1/1 fail for four collections.
        ["fault", "add", "--fn", "0000:05:00.1", "--cmd", "0xC0184334", "--errno", "EIO", "--times", "4"]],
    10: [["sfp", "0000:05:00.0", "--cool"], ["target", TARGET_PWWN, "online"]],
    18: [["sfp", "0000:05:00.1", "--unplug"]],
    22: [["sfp", "0000:05:00.1", "--plug"]],
}
COLLECTIONS = 27  # minutes 0 to 26; then the timer stops and the file stays
MINUTES = 36

# The families the rules read.
FAMILIES = re.compile(r"^(ixo_port_up|ixo_port_fc_rx_crc_err_frames_total|ixo_port_eth_rx_fcs_errors_total|"
                      r"ixo_port_fc_link_failure_lf_count_total|ixo_sfp_rx_power_watts|ixo_sfp_rx_power_threshold_watts|"
                      r"ixo_sfp_temperature_celsius|ixo_sfp_temperature_threshold_celsius|ixo_rport_up|"
                      r"ixo_scrape_success)[{ ]")


def alert(labels, summary):
    return {"exp_labels": dict(labels, **TARGET), "exp_annotations": {"summary": summary}}


P10 = {"adapter": "1", "port": "0", "severity": "warning"}
P11 = {"adapter": "1", "port": "1", "severity": "warning"}
HOST = "on san1:9100"


def rport(port, lpwwn):
    return alert({"adapter": "1", "port": port, "pcifn": port, "lpwwn": lpwwn, "pwwn": TARGET_PWWN,
                  "severity": "critical"},
                 f"Remote port {TARGET_PWWN} seen by {lpwwn} {HOST} is no longer online")


# At each time, the alerts each rule has firing; a rule not named at a
# time is not checked then.
EXPECTED = {
    "4m": {name: [] for name in ("IxoPortLinkDown", "IxoPortCrcErrors", "IxoPortLinkFailures", "IxoSfpRxPowerLow",
                                 "IxoSfpTemperatureHigh", "IxoRemotePortOffline", "IxoCollectionFailing",
                                 "IxoMetricsStale")},
    # Pending: the temperature and the failures have not lasted long enough.
    "6m": {"IxoSfpTemperatureHigh": [], "IxoCollectionFailing": []},
    "8m": {
        "IxoPortCrcErrors": [alert(P10, f"Port 1/0 {HOST}: frames with CRC errors in the last 10 minutes")],
        "IxoPortLinkFailures": [alert(P10, f"Port 1/0 {HOST}: link failures in the last 10 minutes")],
        "IxoSfpTemperatureHigh": [alert(P10, f"SFP of port 1/0 {HOST}: 72 degrees Celsius, above its warning threshold")],
        "IxoRemotePortOffline": [rport("0", "10:00:00:7a:3c:05:00:00"), rport("1", "10:00:00:7a:3c:05:01:01")],
        "IxoCollectionFailing": [alert({"severity": "warning"},
                                       f"ixo-metrics {HOST}: requests to the adapters fail (see ixo_request_failed)")],
    },
    "12m": {"IxoSfpTemperatureHigh": [], "IxoRemotePortOffline": [], "IxoCollectionFailing": []},
    "16m": {"IxoPortCrcErrors": [], "IxoPortLinkFailures": []},
    "21m": {
        "IxoPortLinkDown": [alert(dict(P11, pcifn="1", type="fc"), f"Port 1/1 function 1 (fc) {HOST}: link down")],
        "IxoSfpRxPowerLow": [alert(P11, f"SFP of port 1/1 {HOST}: receive power 0 W, below its warning threshold")],
    },
    "25m": {"IxoPortLinkDown": [], "IxoSfpRxPowerLow": []},
    "31m": {"IxoMetricsStale": []},
    "33m": {"IxoMetricsStale": [alert({"file": TEXTFILE, "severity": "warning"},
                                      f"ixo-metrics {HOST} has not written its file for 420 seconds")]},
}


def run(bindir, env, program, *words):
    r = subprocess.run([os.path.join(bindir, program), *words], capture_output=True, text=True, env=env, timeout=60)
    if r.returncode != 0:
        raise RuntimeError(f"{program} {' '.join(words)}: {r.stderr}")
    return r.stdout


def series_key(line):
    """The sample's series with the target's labels, and its value."""
    name_labels, value = line.rsplit(" ", 1)
    extra = ",".join(f'{k}="{v}"' for k, v in TARGET.items())
    if name_labels.endswith("}"):
        return name_labels[:-1] + "," + extra + "}", value
    return name_labels + "{" + extra + "}", value


def record(bindir, root):
    """Each series' value at every minute ("_": not in that collection)."""
    env = dict(os.environ, IXO_SIM_ROOT=root)
    run(bindir, env, "xelsim", "create", TOPOLOGY)
    series = {}
    for minute in range(COLLECTIONS):
        for action in ACTIONS.get(minute, []):
            run(bindir, env, "xelsim", *action)
        for line in run(bindir, env, "ixo-sim-metrics").splitlines():
            if FAMILIES.match(line):
                key, value = series_key(line)
                series.setdefault(key, ["_"] * MINUTES)[minute] = value
    # The timer stopped: node_exporter keeps serving the last file.
    for values in series.values():
        values[COLLECTIONS:] = [values[COLLECTIONS - 1]] * (MINUTES - COLLECTIONS)
    # A series a scrape no longer has is marked stale there, as Prometheus does.
    for values in series.values():
        for minute in range(1, MINUTES):
            if values[minute] == "_" and values[minute - 1] not in ("_", "stale"):
                values[minute] = "stale"
    mtime = [str(60 * min(m, COLLECTIONS - 1)) for m in range(MINUTES)]
    series[f'node_textfile_mtime_seconds{{file="{TEXTFILE}",instance="{TARGET["instance"]}",job="node"}}'] = mtime
    return [{"series": key, "values": " ".join(values)} for key, values in series.items()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--rules", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="ixo-rules-") as work:
        tests = {
            "rule_files": [os.path.abspath(args.rules)],
            "evaluation_interval": "1m",
            "tests": [{
                "interval": "1m",
                "input_series": record(os.path.abspath(args.bin), os.path.join(work, "root")),
                "alert_rule_test": [{"eval_time": at, "alertname": name, "exp_alerts": alerts}
                                    for at, rules in EXPECTED.items() for name, alerts in rules.items()],
            }],
        }
        # JSON is YAML to promtool.
        path = os.path.join(work, "ixo-alerts.test.yml")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(tests, f, indent=1)
        r = subprocess.run(["promtool", "test", "rules", path], capture_output=True, text=True, timeout=120)
        sys.stdout.write(r.stdout + r.stderr)
        names = {name for rules in EXPECTED.values() for name, alerts in rules.items() if alerts}
        with open(args.rules, encoding="utf-8") as f:
            missing = set(re.findall(r"alert: (\w+)", f.read())) - names
        if missing:
            print("rules never shown firing:", " ".join(sorted(missing)))
            return 1
        return r.returncode


if __name__ == "__main__":
    sys.exit(main())
