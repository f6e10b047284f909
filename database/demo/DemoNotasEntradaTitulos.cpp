// The payable titles of company 1's purchase invoices: the carrier Transportes Rio Verde, whose
// freight bills are paid in three instalments (33,33 %, 33,33 % and 33,34 %, due 10, 20 and 30 days
// after the entry, the first approved at once), and its freight bill 6260 of 100,00 in the freight
// category (the configuration closes freight in instalments); Embalagens Serra Azul's invoice 6261
// of 1.250,00, ready for a title: its purchase order pays in 28 days (the due date the title is
// offered), the company's default species DUP is granted to the demo user and the company numbers
// an invoice's titles "6261/1", "6261/2" ….
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaTitulos(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  const int ano = static_cast<int>(c.QueryValue("SELECT TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) FROM DUAL").AsInteger());

  c.Execute("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
  c.Execute("UPDATE TALVO_MAT.PARAMETRO_MATERIAIS SET SEQUENCIAL_ESPECIE_DEFAULT = 20, COMPLEMENTO_TITULO = 1"
            " WHERE CODIGO_EMPRESA = 1");

  // The carrier and the packaging supplier, each an entity of its own.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE) VALUES"
            " (13261, 'Transportes Rio Verde Ltda', '27183649000141', 'Campo Grande', 'MS', 1, 13261),"
            " (13262, 'Embalagens Serra Azul Ltda', '58260417000173', 'Dourados', 'MS', 1, 13262)");
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, CIDADE, UF,"
            " SITUACAO) VALUES (13261, 13261, 'J', '27183649000141', 'Transportes Rio Verde Ltda', 'Campo Grande', 'MS',"
            " 'A'), (13262, 13262, 'J', '58260417000173', 'Embalagens Serra Azul Ltda', 'Dourados', 'MS', 'A')");
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC, CIDADE, UF,"
            " TIPO_PESSOA, ID_TRANSP_PARAMETROS) VALUES (13261, 13261, 'Transportes Rio Verde Ltda', '27183649000141',"
            " 'Campo Grande', 'MS', 'J', 13261)");
  c.Execute("INSERT INTO TALVO_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO,"
            " CRITERIO_APROVACAO_PARCELAS) VALUES (13261, 1, 33.33, 10, 'S'), (13261, 2, 33.33, 20, 'S'),"
            " (13261, 3, 33.34, 30, 'S')");

  // The freight category (species DUP) and a plain purchase category (the company's default species).
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " ESTOQUE, SEQUENCIAL_ESPECIE_TITULO) VALUES"
            " (13261, 'Frete sobre compras em parcelas', 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 'N', 0, 1303, 0, 20),"
            " (13262, 'Compra de embalagens', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 1303, 0, NULL)");
  const struct {
    int seq, numero, categoria, fornecedor;
    double total;
  } notas[] = {{132601, 6260, 13261, 13261, 100}, {132602, 6261, 13262, 13262, 1250}};
  for (const auto& n : notas)
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
        " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
        " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, 1, :n, '1', 'NF', 'A', :c, :f, '1', 'M', 'N', :emissao, :d, 1303, :t, :t, 0, 0, 0,"
        " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", n.seq}, {"n", n.numero}, {"c", n.categoria}, {"f", n.fornecedor}, {"t", n.total},
         data("emissao", hoje), data("d", hoje), {"u", user}});

  // Invoice 6261 delivers purchase order 13261, paid in 28 days.
  c.ExecuteWith("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
                " SITUACAO, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ENVIADA, APROVADO, CODIGO_INDICE,"
                " VALOR_TOTAL, VALOR_IPI, VALOR_DESCONTOS, VALOR_ACRESCIMOS)"
                " VALUES (13261, 1, 13262, :emissao, 'E', :ano, 13261, 'OC-13261', 1, 'S', 1, 1250, 0, 0, 0)",
                {data("emissao", hoje - 7), {"ano", ano}});
  c.Execute("INSERT INTO TALVO_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (13261, '28 dias', 28)");
  c.ExecuteWith("INSERT INTO TALVO_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                " ID_FORMA_PAGAMENTO, PERCENTUAL) VALUES (13261, 13261, :ano, 13261, 100)",
                {{"ano", ano}});
  c.Execute("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
            " SEQUENCIAL_NOTA_ENTRADA) VALUES (13261, 13261, 132602)");

  // Under the cost system titles wait for the invoice's value to be apportioned: the drafts ready
  // for their titles (6260, 6261 and the advance's 6270) have theirs on commitment 6242.
  for (int nota : {132601, 132602, 132701})
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,"
                  " CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM)"
                  " SELECT :n, N.SEQUENCIAL_NOTA_ENTRADA, 6242, 132403, N.VALOR_TOTAL, 'M' FROM TALVO_MAT.NOTA_ENTRADA N"
                  " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n",
                  {{"n", nota}});
}

}  // namespace database::demo
