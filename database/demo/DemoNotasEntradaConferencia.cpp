// The divergences of purchase invoices on their "Conferência" tab. Company 1 (divergence console,
// direct clearance): invoice 6310 of Insumos Vale do Ivinhema in "DIVERGÊNCIAS", its price above the
// purchase order (obligatory) taken into a console occurrence that is still pending, so "Divergências
// Compra" lists it and "Enviar para Análise" sends the invoice; 6313 already sent ("AG. ANÁLISE",
// formerly "DIVERGÊNCIAS"), whose divergences are all pending, so "Desfazer Envio" gives it back.
// Company 1331 (Frigorífico Serra do Amambai) clears through the approval workflow: its invoice 6312
// with a warning has a request still pending, which locks the form but for "Reabrir Divergências";
// its closed invoice 6311 has two payable titles overdue, whose "Protocolo" prints both with the
// supplier's bank and seller. The return 6314 of company 1's client (category 13311, with physical
// receipt) invoiced 50 pieces, 1.250,000 kg of chilled forequarter; its reception counted 48 pieces,
// 1.198,400 kg, which "Detalhes da Recepção Física" shows and the validation found obligatory.
#include <string>
#include <tuple>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaConferencia(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  EmpresaDemo(c, user, 1331, "Frigorífico Serra do Amambai Ltda", "Serra do Amambai", "Ponta Porã");
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, PERMITE_VARIAS_ORDENS_COMPRA,"
            " UTILIZA_CONSOLE_DIVERGENCIA, FORMA_BAIXAR_DIVERGENCIA) VALUES (1331, 0, 0, 1)");

  // The supplier, paid into its own account, with its seller.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE) VALUES"
            " (13310, 'Insumos Vale do Ivinhema Ltda', '45723174000110', 'Ivinhema', 'MS', 1, 13310)");
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL,"
            " NOME_FANTASIA, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, SITUACAO, CODIGO_BANCO, CODIGO_AGENCIA,"
            " DIGITO_AGENCIA, CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, NOME_VENDEDOR) VALUES"
            " (13310, 13310, 'J', '45723174000110', 'Insumos Vale do Ivinhema Ltda', 'Vale do Ivinhema',"
            " 'Rodovia MS-276', 'km 12', 'Distrito Industrial', 'Ivinhema', 'MS', '79740-000', 'A', 341, '0457', '2',"
            " '31874', '6', 'Marcos Tenório')");

  const struct {
    int seq, empresa, numero;
    const char* situacao;
    int dias;
    double total;
  } notas[] = {{133101, 1, 6310, "D", 4, 3480},
               {133102, 1331, 6311, "F", 40, 5260},
               {133103, 1331, 6312, "V", 3, 1875},
               {133104, 1, 6313, "O", 8, 2940}};
  for (const auto& n : notas)
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM,"
        " CONFERIDA, DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE,"
        " DESCONTOS, DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, :e, :n, '1', 'NF', :sit, 1301, 13310, '1', 'M', 'N', :emissao, :d, 1303, :t, :t, 0, 0, 0,"
        " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", n.seq}, {"e", n.empresa}, {"n", n.numero}, {"sit", n.situacao},
         {"t", n.total}, data("emissao", hoje - n.dias - 1), data("d", hoje - n.dias), {"u", user}});
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO_ANTERIOR = 'D' WHERE SEQUENCIAL_NOTA_ENTRADA = 133104");

  // The divergences the validation found: (key, invoice, type, text, value A, value B).
  const struct {
    int id, nota;
    const char* tipo;
    const char* descricao;
    const char* a;
    const char* b;
  } divergencias[] = {
      {133101, 133101, "O", "Preço unitário do sal mineral acima da ordem de compra", "R$ 87,00", "R$ 82,50"},
      {133102, 133101, "A", "Quantidade entregue abaixo do pedido, dentro da tolerância", "40 SC", "42 SC"},
      {133103, 133103, "A", "Peso da recepção 1,2 % abaixo do peso da nota", "1.500,000 kg", "1.482,000 kg"},
      {133104, 133104, "O", "Item sem ordem de compra", "Sal proteinado 25 kg", "-"},
  };
  for (const auto& d : divergencias)
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA,"
                  " TIPO, SITUACAO, TIPO_DIVERGENCIA, DESCRICAO, VALOR_A, VALOR_B) VALUES (:i, :n, :t, 'P', 'NO', :d,"
                  " :a, :b)",
                  {{"i", d.id}, {"n", d.nota}, {"t", d.tipo}, {"d", d.descricao}, {"a", d.a}, {"b", d.b}});

  // The console took 6310's price divergence into an occurrence still pending.
  c.Execute("INSERT INTO TALVO_MAT.OCORRENCIAS_COMPRAS (ID_OCORRENCIAS_COMPRAS, DESCRICAO, NECESSITA_JUSTIFICATIVA,"
            " NECESSITA_APROVACAO, OPERACAO) VALUES (13310, 'Preço divergente do pedido', 1, 1, 'NO')");
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SEQUENCIAL_NOTA_ENTRADA,"
                " SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (133101, 133101, 'P', 'SUPERVISOR', :d)",
                {data("d", hoje - 3)});
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA,"
                " ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA, ID_OCORRENCIAS_COMPRAS, JUSTIFICATIVA, SITUACAO,"
                " USUARIO_CRIACAO, DATA_CRIACAO) VALUES (133101, 133101, 133101, 'NO', 13310,"
                " 'Fornecedor reajustou a tabela sem aviso', 'P', 'SUPERVISOR', :d)",
                {data("d", hoje - 3)});

  // 6312's request to clear its warning waits for the approvers.
  c.ExecuteWith("INSERT INTO TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW,"
                " SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO, JUSTIFICATIVA) VALUES (133101, 133103, :d,"
                " 'SUPERVISOR', 'P', 'Quebra de peso dentro do contrato com o fornecedor')",
                {data("d", hoje - 2)});

  // The return with its physical receipt short of the invoice.
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " POSSUI_RECEPCAO_FISICA) VALUES (13311, 'Devolução de cliente com recepção física', 1, 1, 0, 0, 0, 0, 0, 0,"
            " 0, 0, 'S', 0, 1303, 1)");
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES"
            " (13311, 'Dianteiro bovino resfriado', 'KG')");
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES"
            " (13311, '13311', 'Dianteiro bovino resfriado', 13311)");
  const db::Value cliente = c.QueryValue("SELECT MIN(CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE");
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
      " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_CLIENTE, CODIGO_INDICE, ORIGEM, CONFERIDA, DATA_EMISSAO,"
      " DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS, DESPESAS_ACESSORIAS,"
      " VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA, TIPO_DOCUMENTOS_RELACIONADOS,"
      " RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
      " VALUES (133105, 1, 6314, '1', 'NF', 'D', 13311, :cli, '1', 'M', 'N', :emissao, :d, 1303, 23750, 23750, 0, 0,"
      " 0, 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
      {{"cli", cliente}, data("emissao", hoje - 3), data("d", hoje - 2), {"u", user}});
  // Back into company 1's dispatch store (the items tab lists only items of a warehouse).
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
            " CODIGO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_UND, VALOR_UNITARIO, VALOR_MERCADORIA, VALOR_TOTAL,"
            " CODIGO_ALMOXARIFADO) VALUES (133105, 133105, 13311, 'KG', 1250, 50, 19, 23750, 23750, 501)");
  c.ExecuteWith("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO,"
                " DATA_RECEPCAO, NUMERO_NOTA_ENTRADA, SERIE, TIPO_DOCUMENTO) VALUES (133105, 1, 'D', :d, 6314, '1', 'N')",
                {data("d", hoje - 2)});
  c.Execute("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO,"
            " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (133105, 133105, 13311, 48, 1198.4)");
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA,"
            " TIPO, SITUACAO, TIPO_DIVERGENCIA, DESCRICAO, VALOR_A, VALOR_B) VALUES (133105, 133105, 'O', 'P', 'RF',"
            " 'Recepção física de 13311 - Dianteiro bovino resfriado diferente da nota', '50 pç / 1.250,000 kg',"
            " '48 pç / 1.198,400 kg')");

  // 6311's two payable titles, overdue by 10 and 5 days: the protocol is what the payment waits for.
  for (const auto& [seq, parcela, dias, valor] : {std::tuple{133101, 1, -10, 2630.0}, {133102, 2, -5, 2630.0}})
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                  " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, DATA_EMISSAO,"
                  " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, SEQUENCIAL_NOTA_ENTRADA,"
                  " NUMERO_TITULO_BANCO, OBSERVACAO) VALUES (:s, 1331, 1331, 20, :n, 13310, 'M', :e, :v, :v, :val, 1, 133102,"
                  " :b, 'Sal mineral para o confinamento')",
                  {{"s", seq}, {"n", "6311/" + std::to_string(parcela)}, data("e", hoje - 40), data("v", hoje + dias),
                   {"val", valor}, {"b", "34191.79001 01043.5" + std::to_string(parcela)}});
}

}  // namespace database::demo
