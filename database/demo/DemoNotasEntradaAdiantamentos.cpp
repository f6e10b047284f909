// Company 1's advances, compensations and expense contract for purchase invoices. Frigo Insumos
// Pantanal Ltda (supplier 13271, also client 13271) was paid the advance AD-6270 of 1.500,00 for its
// purchase order 71; the draft 6270 (4.200,00) delivers that order, so adding its titles attaches the
// advance by itself. The supplier owes the company two open titles to receive (800,00 and 350,00),
// which company 1, compensating receivables, offers against the draft's new title. The draft 6271 of
// the expense-contract category 1306 settles an instalment of the supplier's contract 13271 (building
// maintenance): three open instalments of 2.000,00 and one already paid.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaAdiantamentos(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  const int ano = static_cast<int>(c.QueryValue("SELECT TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) FROM DUAL").AsInteger());

  c.Execute("UPDATE TALVO_FIN.PARAMETROS SET UTILIZA_COMPENSACAO_FINANCEIRA = 1 WHERE CODIGO_EMPRESA = 1");
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE)"
            " VALUES (13271, 'Frigo Insumos Pantanal Ltda', '13271023000182', 'Campo Grande', 'MS', 1, 13271)");
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, CIDADE,"
            " UF, SITUACAO) VALUES (13271, 13271, 'J', '13271023000182', 'Frigo Insumos Pantanal Ltda', 'Campo Grande',"
            " 'MS', 'A')");
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, NOME_FANTAZIA,"
            " CIDADE, UF) VALUES (13271, 13271, 'J', '13271023000182', 'Frigo Insumos Pantanal Ltda',"
            " 'Frigo Insumos Pantanal', 'Campo Grande', 'MS')");

  // The drafts: 6270 delivering order 71, 6271 of the expense-contract category.
  const struct {
    int seq, numero, categoria;
    double total;
  } notas[] = {{132701, 6270, 1301, 4200}, {132702, 6271, 1306, 2000}};
  for (const auto& n : notas)
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
        " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
        " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, 1, :n, '1', 'NF', 'A', :c, 13271, '1', 'M', 'N', :emissao, :d, 1303, :t, :t, 0, 0, 0,"
        " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", n.seq}, {"n", n.numero}, {"c", n.categoria}, {"t", n.total}, data("emissao", hoje - 1), data("d", hoje),
         {"u", user}});

  // Order 71, sent and approved, delivered by draft 6270; its advance paid five days ago.
  c.ExecuteWith("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
                " SITUACAO, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ENVIADA, APROVADO, CODIGO_INDICE,"
                " VALOR_TOTAL, VALOR_IPI, VALOR_DESCONTOS, VALOR_ACRESCIMOS)"
                " VALUES (132701, 1, 13271, :emissao, 'E', :ano, 71, 'OC-2026-071', 1, 'S', 1, 4200, 0, 0, 0)",
                {data("emissao", hoje - 10), {"ano", ano}});
  c.Execute("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
            " SEQUENCIAL_NOTA_ENTRADA) VALUES (132701, 132701, 132701)");
  // The advance and the contract's instalments: key, number, origin, contract, value, due in days, paid.
  const struct {
    int seq;
    const char* numero;
    const char* origem;
    int contrato;
    double valor;
    int dias;
    bool pago;
  } titulos[] = {{132701, "AD-6270", "A", 0, 1500, -5, true},
                 {132710, "CT-13271-01", "T", 13271, 2000, -25, true},
                 {132711, "CT-13271-02", "T", 13271, 2000, 5, false},
                 {132712, "CT-13271-03", "T", 13271, 2000, 35, false},
                 {132713, "CT-13271-04", "T", 13271, 2000, 65, false}};
  for (const auto& t : titulos)
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                  " NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, ID_CONTRATO, CODIGO_INDICE, VALOR, DATA_EMISSAO,"
                  " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SITUACAO_APROVACAO, USUARIO_CRIACAO, DATA_BAIXA,"
                  " VALOR_PAGO) VALUES (:s, 1, 1, :n, 13271, :o, :ct, 1, :v, :emissao, :venc, :venc, 'A', UPPER(:u),"
                  " :baixa, :pago)",
                  {{"s", t.seq}, {"n", t.numero}, {"o", t.origem},
                   {"ct", t.contrato ? db::Value(t.contrato) : db::Value()}, {"v", t.valor},
                   data("emissao", hoje - 30), data("venc", hoje + t.dias), {"u", user},
                   db::Param{"baixa", t.pago ? db::Value(hoje + t.dias) : db::Value(), true},
                   {"pago", t.pago ? t.valor : 0}});
  c.ExecuteWith("INSERT INTO TALVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR,"
                " VALOR_ADIANTAMENTO, DATA_CRIACAO, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)"
                " VALUES (132701, 132701, 1500, :d, :ano, 71)",
                {data("d", hoje - 6), {"ano", ano}});
  c.Execute("INSERT INTO TALVO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES"
            " (13271, 'Manutenção predial', 'DP')");
  c.ExecuteWith("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, CODIGO_EMPRESA, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR,"
                " DATA_EMISSAO, DATA_VENCIMENTO, VALOR, DESCRICAO) VALUES (13271, 1, 13271, 13271, :e, :v, 8000,"
                " 'Manutenção predial das câmaras frias')",
                {data("e", hoje - 30), data("v", hoje + 65)});

  // What the supplier owes the company as a client: two open titles to receive.
  const struct {
    int seq;
    const char* numero;
    double valor;
    int dias;
  } receber[] = {{132701, "NF-62701-01", 800, 10}, {132702, "NF-62701-02", 350, 20}};
  for (const auto& r : receber)
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                  " NUMERO_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,"
                  " SITUACAO_APROVACAO, ORIGEM, CODIGO_INDICE) VALUES (:s, 1, 1, :n, 13271, :e, :v, :v, :valor, 'A',"
                  " 'F', 1)",
                  {{"s", r.seq}, {"n", r.numero}, data("e", hoje - 15), data("v", hoje + r.dias), {"valor", r.valor}});
}

}  // namespace database::demo
