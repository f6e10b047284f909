// The cost apportionment and the occurrences of company 1's titles to pay:
// expense commitments linked to the demo user's cost objects, the user's
// apportionment table, a species whose titles must be apportioned whole,
// occurrence types of every complement kind and a note recorded on a title.
#include <cmath>
#include <string>
#include <utility>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedTitulosPagarDistribuicao(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  for (const char* e : {"4201, 'Manutenção industrial', 3", "4202, 'Energia elétrica', 3", "4203, 'Material de escritório', 3"})
    c.Execute(std::string("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (") + e +
              ")");
  for (const char* o : {"51, 'Abate'", "52, 'Desossa'", "53, 'Administração'"})
    c.Execute(std::string("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (") + o + ")");
  c.ExecuteWith("INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO)"
                " SELECT O.CODIGO_OBJETO_CUSTO, F.CODIGO_FUNCIONARIO FROM TALVO_GER.OBJETO_CUSTO O, TALVO_RH.FUNCIONARIO F"
                " WHERE O.CODIGO_OBJETO_CUSTO IN (51, 52, 53) AND F.USERNAME = UPPER(:u)",
                {{"u", user}});
  // Which objects each commitment takes in company 1 (freight only for the plant's objects).
  for (auto [e, o] : {std::pair{4101, 51}, std::pair{4101, 52}, std::pair{4201, 51}, std::pair{4201, 52},
                      std::pair{4202, 51}, std::pair{4202, 52}, std::pair{4202, 53}, std::pair{4203, 53}})
    c.ExecuteWith("INSERT INTO TALVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO)"
                  " VALUES (:e, 1, :o)",
                  {{"e", e}, {"o", o}});
  c.ExecuteWith("INSERT INTO TALVO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO, USUARIO) VALUES (1, 'Energia da planta',"
                " UPPER(:u))",
                {{"u", user}});
  for (const char* i : {"1, 1, 4202, 51, 60", "2, 1, 4202, 52, 30", "3, 1, 4202, 53, 10"})
    c.Execute(std::string("INSERT INTO TALVO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
                          " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (") +
              i + ")");
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 1,"
                " PERMITE_EXCLUIR_OCORRENCIA = 1 WHERE USERNAME = UPPER(:u)",
                {{"u", user}});

  // Service invoices are apportioned whole before their title is left.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO,"
            " OBRIGATORIO_RATEIO_CUSTO_PAGAR) VALUES (23, 'NFS', 'Nota de serviço', 1)");
  c.ExecuteWith("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) VALUES (23, UPPER(:u))",
                {{"u", user}});

  // Occurrence types of every complement kind; the due-date, number, bank-number
  // and rebate ones change the title.
  struct Tipo {
    int id;
    const char* descricao;
    int complemento;
    const char* tipo;
    const char* campo;
    const char* modificacao;
    int atualiza;
  };
  const Tipo tipos[] = {
      {1, "Contato com o fornecedor", 0, nullptr, nullptr, nullptr, 0},
      {2, "Prorrogação de vencimento", 1, "D", "V", nullptr, 1},
      {3, "Correção do número do título", 1, "C", "U", nullptr, 1},
      {4, "Número do título no banco", 1, "C", "R", nullptr, 1},
      {5, "Abatimento concedido", 1, "N", "A", "A", 1},
      {6, "Aviso ao financeiro", 1, "C", "G", nullptr, 0},
      {7, "Conferência de documentos", 1, "V", nullptr, nullptr, 0},
  };
  for (const Tipo& t : tipos)
    c.ExecuteWith("INSERT INTO TALVO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO,"
                  " CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (:i, :d, :c, :t, :m, :x, :a)",
                  {{"i", t.id}, {"d", t.descricao}, {"c", t.complemento}, {"t", t.tipo ? db::Value(t.tipo) : db::Value()},
                   {"m", t.campo ? db::Value(t.campo) : db::Value()},
                   {"x", t.modificacao ? db::Value(t.modificacao) : db::Value()}, {"a", t.atualiza}});
  c.ExecuteWith("INSERT INTO TALVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
                " SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)"
                " VALUES (TALVO_FIN.SQ_HISTORICO_OCORRENCIA.NEXTVAL, 1, 9001, :d, UPPER(:u), '.',"
                " 'Fornecedor confirmou por telefone o pagamento ao Banco de Fomento Sul.', :d)",
                {{"d", hoje - 2}, {"u", user}});
}

}  // namespace database::demo
