-- wrk script: downloads of the top 100 of the leaderboard service (served from the reply
-- cache, no disk).
--   wrk -t4 -c64 -d10s --latency -s bench/wrk/download.lua http://127.0.0.1:8080
wrk.method = "POST"
wrk.path = "/databases/General/DownloadScoresGeneric.php"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "tablaPost=HS_Volterin&cantPost=100"

-- The tail as the client sees it (wrk's own --latency stops at p99).
function done(summary, latency, requests)
  io.write(string.format("p50 %.2f ms, p99 %.2f ms, p99.9 %.2f ms, max %.2f ms, %d requests, %d errors\n",
    latency:percentile(50) / 1000, latency:percentile(99) / 1000, latency:percentile(99.9) / 1000,
    latency.max / 1000, summary.requests,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.status +
    summary.errors.timeout))
end
