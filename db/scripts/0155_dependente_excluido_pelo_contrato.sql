-- A contract's cancellation (or its delete from the member list) excludes its
-- dependants; its reactivation must bring back only those, never one the
-- office had removed before. The mark tells them apart. Contracts cancelled
-- before it carry no mark: nothing tells which of their dependants the
-- cancellation excluded, so their reactivation brings none back by itself
-- (the member's editor restores each with "cancelar exclusão").

alter table dependente add dep_excluidocontrato smallint;
