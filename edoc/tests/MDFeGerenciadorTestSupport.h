/*
 * Seeds manifest rows straight into the database, opens the manager's MDF-e page on them and hands
 * back the page's log for the tests to check. A test inserts its manifests first, then passes an
 * action to NaPagina, which runs it while the page is open; Marca, called from inside that action,
 * chooses the rows it works on. Afterwards the stored row is read back through Situacao and
 * Coluna, and vermelhas_ holds the count of red lines left by the last page.
 */
#pragma once
// Manifests ready for the MDF-e page of both managers: each row complete
// enough for the MDF-e engine to convert its text (a loading town, a driver,
// an NF-e unloaded in Dourados), listed under scratch key 16; the page opened
// with an action run on it and the log read back.
#include <cstdio>
#include <functional>
#include <string>

#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/fiscal/AccessKey.h"

namespace edoc::test {

// MS, December 2026, series 1, the manifest's number, emission form, cMDF = its id.
inline std::string ChaveManifesto(int id, int numero, int forma = 1) {
  // Eight digits and the terminating zero fill the nine bytes: id 1 gives 00000001. The number and
  // the form are passed unpadded.
  char cmdf[9];
  std::snprintf(cmdf, sizeof cmdf, "%08d", id);
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", "58", "1", std::to_string(numero),
                                 std::to_string(forma), cmdf});
}

class MDFeGerenciadorTeste : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MS', 'MATO GROSSO DO SUL', '-04:00')");
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
        "(11, 'DOURADOS', 'MS', 5003702)");
  }

  // A manifest closed for issue (in form `forma`, whose key it carries), listed under key 16.
  void Manifesto(int id, int numero, const std::string& situacao = "D", int romaneio = 70, int forma = 1) {
    const std::string chave = ChaveManifesto(id, numero, forma);
    // A manifest in typing ('D') has no protocol and no authorisation date. In another state the
    // protocol is derived from the id: id 2 gives 950260000000102, which the closing test expects
    // in its request. The check digit is the key's 44th character.
    Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, MODELO_CODIGO_DOCUMENTO, "
        "SITUACAO_MDFE, SITUACAO_FECHAMENTO, FORMA_EMISSAO, DATA_EMISSAO, EMITENTE, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA, "
        "TIPO_TRANSPORTADOR, CHAVE_ACESSO, CHAVE_ACESSO_DIGITO, TIPO_AMBIENTE, TIPO_EMITENTE, "
        "MODALIDADE_TRANSPORTE, PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO, UF_CARREGAMENTO_INICIAL, "
        "UF_DESCARREGAMENTO_FINAL, EMITENTE_CNPJ, EMITENTE_IE, EMITENTE_LOGRADOURO, EMITENTE_NUMERO, "
        "EMITENTE_BAIRRO, EMITENTE_CODIGO_MUNICIPIO, EMITENTE_MUNICIPIO, EMITENTE_CEP, EMITENTE_UF, "
        "EMITENTE_UF_CODIGO_IBGE, EMITENTE_FONE, EMITENTE_ID_ENTIDADE, TOTAL_QUANTIDADE_NFE, TOTAL_UNIDADE_MEDIDA_CARGA, "
        "RNTRC, VEICULO1_CODIGO, VEICULO1_PLACA, VEICULO1_TARA, VEICULO1_TIPO_RODADO, VEICULO1_TIPO_CARROCERIA, "
        "VEICULO1_UF, NUMERO_PROTOCOLO, DATA_AUTORIZACAO, USUARIO_CRIACAO) "
        "VALUES (:id, 1, :r, :n, '1', '58', :s, 'F', :f, "
        "TO_DATE('10/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'FRIGORIFICO EXEMPLO LTDA', 15000.5, 12000, "
        "'ETC', :ch, :dv, 2, 2, 1, 0, '3.00', 'MS', 'MS', '11.222.333/0001-81', '283456789', 'RUA DAS FLORES', "
        "'100', 'CENTRO', 5002704, 'CAMPO GRANDE', '79002-000', 'MS', 50, '(67) 3333-4444', 90, 1, '01', "
        "'1234567', 'CV01', 'ABC1D23', 9000, '03', '02', 'MS', :prot, :aut, 'FATURISTA')",
        {{"id", id}, {"r", romaneio}, {"n", numero}, {"s", situacao}, {"f", forma}, {"ch", chave},
         {"dv", chave.substr(43, 1)},
         {"prot", situacao == "D" ? db::Value() : db::Value(std::string("950260000000" + std::to_string(100 + id)))},
         {"aut", situacao == "D" ? db::Value() : db::Value(46000.5)}});
    Sql("INSERT INTO TALVO_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, CODIGO_MUNICIPIO, "
        "DESCRICAO_MUNICIPIO) VALUES (:k, :id, 5002704, 'CAMPO GRANDE')",
        {{"k", id}, {"id", id}});
    Sql("INSERT INTO TALVO_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) "
        "VALUES (:k, :id, 'JOAO DA SILVA', '123.456.789-09')",
        {{"k", 1000 + id}, {"id", id}});
    Sql("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, "
        "CHAVE_ACESSO) VALUES (:k, :id, 3, 11, :ch)",
        {{"k", id}, {"id", id},
         {"ch", fiscal::buildAccessKey({"50", "2612", "11222333000181", "55", "1", std::to_string(5000 + id), "1",
                                        "87654321"})}});
    // Without this row the page does not list the manifest, and the page refuses to open on an
    // empty list.
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, :id)", {{"id", id}});
  }
  std::string Situacao(int id) { return Coluna(id, "SITUACAO_MDFE"); }
  // Read from the table, not from the page's query, so it shows what was stored. The column name
  // is joined into the text because a bind cannot stand for a name; a null comes back as the text
  // (null).
  std::string Coluna(int id, const std::string& coluna) {
    const db::Value v =
        session->QueryValue("SELECT " + coluna + " FROM TALVO_FIS.MDFE WHERE ID_MDFE = :id", {{"id", id}});
    return v.IsNull() ? "(null)" : v.AsString();
  }
  std::string ChaveDe(int id) { return Coluna(id, "CHAVE_ACESSO"); }

  // Opens the MDF-e page of `f`, runs `acao` on it; the log's text (red lines counted).
  std::string NaPagina(TF_eDoc_Frame* f, const std::function<void()>& acao) {
    // The handler is registered before the page opens and runs inside gerenciarMDFe, so log is
    // filled by the time that call returns. The red count restarts after the action, on each page.
    std::string log;
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      acao();
      vermelhas_ = 0;
      const auto linhas = f->RichProgresso->Lines();
      for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        log += linhas[static_cast<size_t>(i)] + "\n";
        if (f->RichProgresso->LineColor(i) == QColor(255, 0, 0) && !linhas[static_cast<size_t>(i)].empty())
          ++vermelhas_;
      }
      return ui::mrCancel;
    });
    f->gerenciarMDFe();
    return log;
  }
  // Only these manifests ticked on the page.
  static void Marca(TF_eDoc_Frame* f, std::initializer_list<int> ids) {
    db::Query& q = f->Q_MDFe;
    // Rewrites SEL on every row, so a tick from before is cleared when its id is not in the list.
    // Rows start ticked, so a test that skips this call acts on the whole list.
    for (q.First(); !q.Eof(); q.Next()) {
      bool marcado = false;
      for (int id : ids) marcado = marcado || q.FieldByName("ID_MDFE").AsInteger() == id;
      q.Edit();
      q.FieldByName("SEL").SetAsInteger(marcado ? 1 : 0);
      q.Post();
    }
    q.First();
  }

  int vermelhas_ = 0;
};

}  // namespace edoc::test
