-- wrk script: uploads to names already in the table ("n1" to "n10000", as a table filled by
-- names of that form), with random scores: the cheap case, most change nothing.
--   wrk -t3 -c64 -d10s --latency -s bench/wrk/known_names.lua http://127.0.0.1:8080
function init(args)
  math.randomseed(os.time() + (args[1] and tonumber(args[1]) or 0))
  path = "/databases/General/UpdateScoresGeneric.php"
  headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
end

function request()
  local body = "tablaPost=HS_Volterin&usernamePost=n" .. math.random(1, 10000) ..
               "&scorePost=" .. math.random(0, 99999) .. "&extraPost="
  return wrk.format("POST", path, headers, body)
end
-- The tail as the client sees it (wrk's own --latency stops at p99).
function done(summary, latency, requests)
  io.write(string.format("p50 %.2f ms, p99 %.2f ms, p99.9 %.2f ms, max %.2f ms, %d requests, %d errors\n",
    latency:percentile(50) / 1000, latency:percentile(99) / 1000, latency:percentile(99.9) / 1000,
    latency.max / 1000, summary.requests,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.status +
    summary.errors.timeout))
end
