// The documents the tax authority addressed to company 1, as the XML store and the distribution
// service gathered them (TALVO_FIS.MDE_CONSULTARETORNO and their XML in MDE_XMLNFE): NF-e of the
// demo suppliers authorised and cancelled, with and without their XML, manifested each way and
// one ignored, two CT-e of the demo carrier whose emitter and value only their XML carries, and a
// complementary CT-e of the freight platform without its XML.
// The header form of a purchase invoice checks a typed key with the XML store: company 1 has the
// check switched on and its document-manager settings pointing at the demo's service
// (talvo-fake-edoc on loopback port 18095); scripts/demo serves these documents from the XML
// store's fake (talvo-fake-xmlstore, the file WriteDemoXmlStoreDocuments writes).
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoParts.h"
#include "database/packages/Faturamento.h"

namespace database::demo {

namespace {

constexpr const char* kCnpjEmpresa = "11222333000181";

std::string Xml(const std::string& chave, bool cte, const std::string& cnpj, const std::string& nome, int numero,
                const std::string& valor, const std::string& emissao, bool cancelada) {
  const std::string protocolo = "<prot" + std::string(cte ? "CTe" : "NFe") + " versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
                                "<chave" + (cte ? "CTe" : "NFe") + ">" + chave + "</chave" + (cte ? "CTe" : "NFe") +
                                "><dhRecbto>" + emissao + "</dhRecbto><nProt>1502600" + chave.substr(25, 8) +
                                "</nProt><cStat>" + (cancelada ? "101" : "100") + "</cStat><xMotivo>" +
                                (cancelada ? "Cancelamento de NF-e homologado" : "Autorizado o uso") +
                                "</xMotivo></infProt></prot" + (cte ? "CTe" : "NFe") + ">";
  if (cte)
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
           "<CTe><infCte Id=\"CTe" + chave + "\" versao=\"4.00\"><ide><cUF>50</cUF><mod>57</mod><serie>1</serie><nCT>" +
           std::to_string(numero) + "</nCT><dhEmi>" + emissao + "</dhEmi><tpAmb>2</tpAmb></ide><emit><CNPJ>" + cnpj +
           "</CNPJ><xNome>" + nome + "</xNome><enderEmit><xMun>Campo Grande</xMun><UF>MS</UF></enderEmit></emit>"
           "<dest><CNPJ>" + kCnpjEmpresa + "</CNPJ><xNome>Frigorífico Serra Azul Ltda</xNome></dest><vPrest><vTPrest>" +
           valor + "</vTPrest><vRec>" + valor + "</vRec></vPrest></infCte></CTe>" + protocolo + "</cteProc>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
         "<NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><cUF>50</cUF><mod>55</mod><serie>1</serie><nNF>" +
         std::to_string(numero) + "</nNF><dhEmi>" + emissao + "</dhEmi><tpNF>1</tpNF><tpAmb>2</tpAmb></ide><emit><CNPJ>" +
         cnpj + "</CNPJ><xNome>" + nome + "</xNome><enderEmit><xMun>Dourados</xMun><UF>MS</UF></enderEmit></emit>"
         "<dest><CNPJ>" + kCnpjEmpresa + "</CNPJ><xNome>Frigorífico Serra Azul Ltda</xNome></dest><total><ICMSTot><vNF>" +
         valor + "</vNF></ICMSTot></total></infNFe></NFe>" + protocolo + "</nfeProc>";
}

}  // namespace

void SeedNotasDestinadas(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  // The key check of a new invoice's header, and the document manager it synchronises through.
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 1 WHERE CODIGO_EMPRESA = 1");
  c.Execute("UPDATE TALVO_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = 18095, EDOC_GRUPO = 'SERRAAZUL',"
            " EDOC_USUARIO = 'edoc', EDOC_SENHA = 'demo', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1");
  // The purchase side reaches that service through its own settings; the password is the demo
  // site's setting "xmlSenha" (scripts/demo writes it into talvo.ini).
  c.Execute("UPDATE TALVO_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = 18095, XML_GRUPO = 'SERRAAZUL',"
            " XML_USUARIO = 'edoc' WHERE CODIGO_EMPRESA = 1");

  // Invoice 7781's received document, entered already: its situation, kind and XML flag.
  {
    std::vector<std::string> chaves;
    auto st = c.Prepare("SELECT CHAVE FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CODIGO_EMPRESA = 1"
                        " AND ID_MDECONSULTARETORNO IS NULL ORDER BY CHAVE");
    while (st.Step()) chaves.push_back(st.Column(0).AsString());
    for (const std::string& k : chaves)
      c.ExecuteWith("UPDATE TALVO_FIS.MDE_CONSULTARETORNO SET ID_MDECONSULTARETORNO = :id, SERIE = '1',"
                    " DHEMI = DATA_EMISSAO, VALOR_TOTAL = VALOR_NF, TIPO_CONSULTA = 'NFE', SITUACAO_NFE = 'AUTORIZADA',"
                    " XML_DOWNLOAD = 'N', CIENCIAOPERACAO_CONFIRMADA = 'S', DATA_HORA_CRIACAO = DATA_EMISSAO"
                    " WHERE CHAVE = :k",
                    {{"id", c.NextVal("TALVO_FIS.SQ_MDECONSULTARETORNO")}, {"k", k}});
    // Its supplier's XML is stored, so "Exportar XML" has an entered invoice to write.
    auto n = c.Prepare("SELECT N.CHAVE_ACESSO_NFE, N.NOTA_ENTRADA, TO_CHAR(N.VALOR_TOTAL, 'FM999999990.00'),"
                       "       TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') || 'T09:36:00-04:00', M.ID_MDECONSULTARETORNO"
                       "  FROM TALVO_MAT.NOTA_ENTRADA N JOIN TALVO_FIS.MDE_CONSULTARETORNO M ON M.CHAVE = N.CHAVE_ACESSO_NFE"
                       " WHERE N.CODIGO_EMPRESA = 1 AND N.NOTA_ENTRADA = 7781");
    if (n.Step()) {
      const std::string chave = n.Column(0).AsString();
      c.ExecuteWith("INSERT INTO TALVO_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML, ID_MDECONSULTARETORNO)"
                    " VALUES (:k, :z, :x, :id)",
                    {{"k", chave},
                     {"z", chave + ".zip"},
                     {"x", Xml(chave, false, chave.substr(6, 14), "Agropecuária Boa Vista Ltda",
                               static_cast<int>(n.Column(1).AsFloat()), n.Column(2).AsString(), n.Column(3).AsString(),
                               false)},
                     {"id", n.Column(4)}});
      c.ExecuteWith("UPDATE TALVO_FIS.MDE_CONSULTARETORNO SET XML_DOWNLOAD = 'S' WHERE CHAVE = :k", {{"k", chave}});
    }
  }

  // number, emitter (its CNPJ; the name only where the service gave it), kind, days before today,
  // situation, total (empty for a CT-e: its XML has it), XML downloaded, latest events, ignored.
  struct Documento {
    int numero;
    const char* cnpj;
    const char* nome;
    bool cte;
    int dias;
    const char* situacao;
    const char* valor;
    bool xml;
    const char* eventos;
    bool ignorada;
  } const documentos[] = {
      {890, "31884527000150", "Sal Mineral Cerrado Ltda", false, 2, "AUTORIZADA", "4180.00", true, "2", false},
      {891, "31884527000150", "Sal Mineral Cerrado Ltda", false, 4, "CANCELADA", "2950.00", true, "", false},
      {4530, "04252011000110", "Agropecuária Boa Vista Ltda", false, 1, "AUTORIZADA", "15320.00", false, "", false},
      {4531, "04252011000110", "Agropecuária Boa Vista Ltda", false, 6, "AUTORIZADA", "3870.50", true, "24", false},
      {4532, "04252011000110", "Agropecuária Boa Vista Ltda", false, 8, "AUTORIZADA", "960.00", true, "", true},
      {118, "45987612000104", "", false, 5, "AUTORIZADA", "1200.00", true, "3", false},  // an emitter the company does not know
      {30240, "77331155000135", "", true, 2, "AUTORIZADA", "", true, "", false},
      {30241, "77331155000135", "", true, 9, "AUTORIZADA", "", true, "X", false},
  };
  for (const Documento& d : documentos) {
    const double dia = hoje - d.dias + 0.4;  // at 09:36
    const std::string aamm =
        c.QueryValue("SELECT TO_CHAR(:d, 'YYMM') FROM DUAL", {db::Param{"d", db::Value(dia), true}}).AsString();
    const std::string chave =
        packages::ChaveAcessoNfe("50", aamm, d.cnpj, d.cte ? 57 : 55, 1, d.numero, 1, (d.numero * 6151) % 100000000);
    const std::string emissao =
        c.QueryValue("SELECT TO_CHAR(:d, 'YYYY-MM-DD') || 'T' || TO_CHAR(:d, 'HH24:MI:SS') || '-04:00' FROM DUAL",
                     {db::Param{"d", db::Value(dia), true}})
            .AsString();
    const int64_t id = c.NextVal("TALVO_FIS.SQ_MDECONSULTARETORNO");
    const std::string nome = *d.nome ? d.nome : (d.cte ? "Transportes Rota do Boi Ltda" : "Comercial Fronteira Sul Ltda");
    c.ExecuteWith(
        "INSERT INTO TALVO_FIS.MDE_CONSULTARETORNO (CHAVE, CODIGO_EMPRESA, NNF, CNPJ_EMITENTE, NOME_EMITENTE, DATA_EMISSAO,"
        " VALOR_NF, ARQUIVO_XML_INVALIDO, ID_MDECONSULTARETORNO, SERIE, DHEMI, VALOR_TOTAL, TIPO_CONSULTA, SITUACAO_NFE,"
        " HANDLE, NSU, XML_DOWNLOAD, XML_EXPORTADO, CIENCIAOPERACAO_CONFIRMADA, CHAVE_IMPORTADAMANUAL, IGNORAR_IMPORTACAO,"
        " DATA_HORA_CRIACAO) VALUES (:k, 1, :n, :cnpj, :nome, :d, :v, 0, :id, '1', :d, :v, :tipo, :sit, :h, :nsu, :xml,"
        " :xml, :ciencia, 'N', :ign, :d)",
        {{"k", chave},
         {"n", d.numero},
         {"cnpj", d.cnpj},
         {"nome", *d.nome ? db::Value(std::string(d.nome)) : db::Value()},
         db::Param{"d", db::Value(dia), true},
         {"v", *d.valor ? db::Value(std::string(d.valor)) : db::Value()},
         {"id", id},
         {"tipo", d.cte ? "CTE" : "NFE"},
         {"sit", d.situacao},
         {"h", std::to_string(900000 + id)},
         {"nsu", std::to_string(1000 + id)},
         {"xml", d.xml ? "S" : "N"},
         {"ciencia", std::string(d.eventos).find('2') != std::string::npos ? "S" : "N"},
         {"ign", d.ignorada ? 1 : 0}});
    if (d.xml)
      c.ExecuteWith("INSERT INTO TALVO_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML, ID_MDECONSULTARETORNO)"
                    " VALUES (:k, :z, :x, :id)",
                    {{"k", chave},
                     {"z", chave + ".zip"},
                     {"x", Xml(chave, d.cte, d.cnpj, nome, d.numero, *d.valor ? d.valor : "1250.00", emissao,
                               std::string(d.situacao) == "CANCELADA")},
                     {"id", id}});
    int i = 0;
    for (const char* e = d.eventos; *e; ++e, ++i)
      c.ExecuteWith("INSERT INTO TALVO_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO,"
                    " USUARIO, PROTOCOLO, WEBSERVICE_RETORNO) VALUES (TALVO_NFE.SQ_HISTORICO_MANIFESTO.NEXTVAL, :k, :e, :d,"
                    " UPPER(:u), :p, :r)",
                    {{"k", chave},
                     {"e", std::string(1, *e)},
                     db::Param{"d", db::Value(dia + 0.1 + i * 0.5), true},
                     {"u", user},
                     {"p", "1502600" + chave.substr(25, 6) + std::to_string(i + 1)},
                     {"r", "AUTORIZADA,135,Evento registrado e vinculado a NF-e"}});
  }

  // A complementary CT-e the freight platform issued today for the demo carrier whose XML never
  // came: the list's "Multi CTe" page offers it, and its import stops on the row with the reason.
  {
    const std::string aamm = c.QueryValue("SELECT TO_CHAR(SYSDATE, 'YYMM') FROM DUAL").AsString();
    c.ExecuteWith("INSERT INTO TALVO_VEN.MULTICTE_COMPLEMENTAR (ID_MULTICTE_COMPLEMENTAR, PROTOCOLO_INTEGRACAO,"
                  " CTE_SITUACAO, CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO, CTE_FINALIZADO)"
                  " VALUES (1, 90990, 'A', 4190, '1', :k, :d, 0)",
                  {{"k", packages::ChaveAcessoNfe("50", aamm, "77331155000135", 57, 1, 4190, 1, 4190 * 6151 % 100000000)},
                   db::Param{"d", db::Value(NaHora(c, hoje, 9.6)), true}});
  }
}

}  // namespace database::demo

namespace database {

void WriteDemoXmlStoreDocuments(db::Connection& c, const std::string& file) {
  std::string texto = "# chave\tsituação\tCNPJ do destinatário\temissão\n";
  auto st = c.Prepare(
      "SELECT M.CHAVE, NVL(M.SITUACAO_NFE, 'AUTORIZADA'), TALVO.SO_NUMERO(E.CGC),"
      "       TO_CHAR(NVL(M.DHEMI, M.DATA_EMISSAO), 'DD/MM/YYYY')"
      "  FROM TALVO_FIS.MDE_CONSULTARETORNO M JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
      " WHERE LENGTH(M.CHAVE) = 44 ORDER BY M.CHAVE");
  while (st.Step())
    texto += st.Column(0).AsString() + "\t" + st.Column(1).AsString() + "\t" + st.Column(2).AsString() + "\t" +
             (st.Column(3).IsNull() ? std::string() : st.Column(3).AsString()) + "\n";
  const std::filesystem::path destino(file);
  if (destino.has_parent_path()) std::filesystem::create_directories(destino.parent_path());
  const std::string temporario = file + ".tmp";
  {
    std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
    f << texto;
    if (!f.flush()) throw std::runtime_error("não foi possível gravar " + temporario);
  }
  std::filesystem::rename(temporario, destino);
}

}  // namespace database
