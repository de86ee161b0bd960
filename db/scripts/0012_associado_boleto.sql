-- O associado como o boleto o imprime: endereço, bairro, cidade, cobrador e
-- a taxa do plano. Junções à esquerda: quem não tem bairro, cobrador ou plano
-- continua com sua linha.

create view vw_associadoboleto (pes_codigo, pes_contrato, pes_nome, pes_endereco, pes_numero, pes_fone,
                                pes_cpfcnpj, pes_cep, bai_descricao, cid_descricao, cid_uf,
                                col_cobrador, col_nome, pla_taxa) as
select p.pes_codigo, p.pes_contrato, p.pes_nome, p.pes_endereco, p.pes_numero, p.pes_fone,
       p.pes_cpfcnpj, p.pes_cep, b.bai_descricao, c.cid_descricao, c.cid_uf,
       p.col_codcobrador, col.col_nome, pl.pla_taxa
  from pessoa p
  left join bairro b on (b.bai_codigo = p.bai_codigo)
  left join cidade c on (c.cid_codigo = p.cid_codigo)
  left join colaborador col on (col.col_codigo = p.col_codcobrador)
  left join plano pl on (pl.pla_codigo = p.pla_codigo)
 where p.pes_natureza = 1;
