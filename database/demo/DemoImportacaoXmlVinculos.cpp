// What the XML import of supplier 13320's NF-e 6320 can be tied to (13365-13369):
// - category 13365 "Devolução de mercadoria" asks for an occurrence report and 13366 "Despesas de
//   contrato" for an expense contract; both have learned the NF-e 6320's pairs as 13340 has;
// - supplier 13320's entity is also client 13365, whose sale order 13365 (invoice 6365) was paid by
//   credit card; its occurrence report 13365 brings back the box and the tape (products 13365 and
//   13366 of materials 13341 and 13342), not yet tied to any purchase invoice;
// - expense contract 13365 "Manutenção de esteiras de embalagem" of supplier 13320 with two open
//   instalments (CT13365-1 overdue five days, CT13365-2 due in 25 days) and one settled;
// - cattle order 13365 of Fazenda Três Lagoas (rancher 13365).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlVinculos(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " FRETE, SOLICITAR_BOLETIM_OCORRENCIA, CONTRATO_DESPESA) VALUES"
            " (13365, 'Devolução de mercadoria', 1, 0, 0, 1, 0), (13366, 'Despesas de contrato', 1, 0, 0, 0, 1)");
  for (int categoria : {13365, 13366}) {
    const int id = categoria == 13365 ? 13365 : 13367;
    c.ExecuteWith("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO,"
                  " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES"
                  " (:a, :c, '5101', '1101'), (:b, :c, '5102', '1102')",
                  {{"a", id}, {"b", id + 1}, {"c", categoria}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA,"
                  " CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (:a, :c, '000', '000')",
                  {{"a", id}, {"c", categoria}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
                  " CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (:a, :c, '053', '03')",
                  {{"a", id}, {"c", categoria}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
                  " CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (:a, :c, '01', '50')",
                  {{"a", id}, {"c", categoria}});
  }

  // The occurrence report of the card-paid sale.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, CIDADE, UF) VALUES"
            " (13365, 13320, '13320456000180', 'Serra Verde Embalagens e Transportes Ltda', 'Campo Grande', 'MS')");
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES"
            " (13365, 'Cartão de crédito (embalagens)', 'CT')");
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, CODIGO_MATERIAL,"
            " ATIVO) VALUES (13365, 'EMB-CX30', 'Caixa de papelão 30 kg (revenda)', 'UN', 13341, 1),"
            " (13366, 'EMB-FT48', 'Fita adesiva 48 mm (revenda)', 'MT', 13342, 1)");
  c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA)"
                " VALUES (13365, 1, 13365, 13365)",
                {});
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO) VALUES (13365, 1, 6365, '1', 'NFE', :d, :d,"
                " 13365, 13365)",
                {data("d", hoje - 12)});
  c.ExecuteWith("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, DATA, OPERACAO,"
                " CODIGO_CLIENTE, CODIGO_EMPRESA, GERA_RECEPCAO_FISICA, NOTA_ENTRADA) VALUES"
                " (13365, 13365, :d, 'I', 13365, 1, 1, 0)",
                {data("d", hoje - 3)});
  c.Execute("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV,"
            " SEQUENCIAL_PRODUTO, VALOR_UNITARIO, PESO, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, OPERACAO) VALUES"
            " (13365, 13365, 13365, 4.00, 0, 10, 'UN', 'I'), (13366, 13365, 13366, 0.50, 0, 100, 'MT', 'I')");

  // The expense contract and its instalments.
  c.Execute("INSERT INTO TALVO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (13365, 'Prestação de serviços')");
  c.ExecuteWith("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, CODIGO_EMPRESA, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR,"
                " DATA_EMISSAO, DATA_VENCIMENTO, VALOR, DESCRICAO) VALUES (13365, 1, 13365, 13320, :e, :v, 3750,"
                " 'Manutenção de esteiras de embalagem')",
                {data("e", hoje - 40), data("v", hoje + 55)});
  const struct {
    int seq;
    const char* numero;
    int vence;   // days from today
    bool baixa;  // settled
  } parcelas[] = {{13365, "CT13365-1", -5, false}, {13366, "CT13365-2", 25, false}, {13367, "CT13365-3", -35, true}};
  for (const auto& p : parcelas)
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                  " NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, CODIGO_INDICE, VALOR, DATA_EMISSAO,"
                  " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SITUACAO_APROVACAO, USUARIO_CRIACAO, ID_CONTRATO,"
                  " DATA_BAIXA, VALOR_PAGO) VALUES (:s, 1, 1, :n, 13320, 'D', 1, 1250, :e, :v, :v, 'A', UPPER(:u),"
                  " 13365, :b, :pago)",
                  {{"s", p.seq}, {"n", p.numero}, data("e", hoje - 40), data("v", hoje + p.vence), {"u", user},
                   p.baixa ? data("b", hoje + p.vence) : db::Param{"b", db::Value(), true},
                   {"pago", p.baixa ? db::Value(1250) : db::Value(0)}});

  // The cattle order.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE) VALUES"
            " (13365, 'Agropecuária Três Lagoas', '13365789000126', 'Três Lagoas', 'MS', 1, 13365)");
  c.Execute("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, NOME) VALUES"
            " (13365, 13365, '13365789000126', 'Agropecuária Três Lagoas')");
  c.Execute("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CIDADE, UF) VALUES"
            " (13365, 13365, 'Fazenda Três Lagoas', 'Três Lagoas', 'MS')");
  c.ExecuteWith("INSERT INTO TALVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, ID_PROPRIEDADE_RURAL,"
                " ID_PECUARISTA, DATA_EMISSAO, VALOR_TOTAL) VALUES (13365, 13365, 13365, 13365, :d, 98400)",
                {data("d", hoje - 1)});
}

}  // namespace database::demo
