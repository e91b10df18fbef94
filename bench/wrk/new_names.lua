-- wrk script: uploads of new names to the leaderboard service, every request a name never
-- sent before (the costly case: each one inserts a row and a rank entry). Each wrk thread
-- numbers its own requests; a start stamp keeps names new across runs on the same file.
--   wrk -t4 -c64 -d10s --latency -s bench/wrk/new_names.lua http://127.0.0.1:8080
local threads = {}
local run = os.time()

function setup(thread)
  thread:set("thread_id", #threads)
  table.insert(threads, thread)
end

function init(args)
  counter = 0
  path = "/databases/General/UpdateScoresGeneric.php"
  headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
end

function request()
  counter = counter + 1
  -- At most 32 bytes: "w" + run stamp + thread + counter.
  local name = string.format("w%d-%d-%d", run, thread_id, counter)
  local body = "tablaPost=HS_Volterin&usernamePost=" .. name ..
               "&scorePost=" .. (counter % 100000) .. "&extraPost="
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
