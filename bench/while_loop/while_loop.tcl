proc main {n} {
    set i 0
    set s 0
    while {$i < $n} {
        incr i
        incr s $i
    }
    return $s
}
puts [main [lindex $argv 0]]
