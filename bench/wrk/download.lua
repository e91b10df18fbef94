-- wrk script: downloads of the top 100 of the leaderboard service (served from the reply
-- cache, no disk).
--   wrk -t4 -c64 -d10s --latency -s bench/wrk/download.lua http://127.0.0.1:8080
wrk.method = "POST"
wrk.path = "/databases/General/DownloadScoresGeneric.php"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "tablaPost=HS_Volterin&cantPost=100"
