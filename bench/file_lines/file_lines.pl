use strict;
use warnings;

my $n = $ARGV[0];
open(my $out, '>', 'lines.txt') or die "lines.txt: $!";
for my $i (1 .. $n) {
    print $out $i . "," . ($i * 7 % 1000) . ",item" . $i . "\n";
}
close($out);
my $total = 0;
open(my $src, '<', 'lines.txt') or die "lines.txt: $!";
while (my $line = <$src>) {
    chomp $line;
    my @f = split(/,/, $line, -1);
    $total = ($total + $f[0] * 3 + $f[1] + length($f[2])) % 1000000007;
}
close($src);
print "$total\n";
