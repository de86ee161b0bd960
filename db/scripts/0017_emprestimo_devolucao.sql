-- As observações da devolução de um empréstimo chegam a 5000 caracteres.

alter table emprestimo alter column ept_obsdevolucao type varchar(5000);
